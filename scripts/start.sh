#!/usr/bin/env bash
# Installs what is missing, builds, and starts KALVO. The database lives in
# databases/ under the folder this is started from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" >/dev/null
# A new installation needs a recovery code before its first login: ask once, on the
# terminal, when none is set.
if [[ -t 0 ]] && ! "$root/build/kalvo-admin" set-recovery-code --check >/dev/null 2>&1; then
  echo "KALVO has no recovery code yet. Choose one now; keep it somewhere safe."
  "$root/build/kalvo-admin" set-recovery-code || true
fi
exec "$root/build/kalvo"
