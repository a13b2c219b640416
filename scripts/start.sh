#!/usr/bin/env bash
# Installs what is missing, builds, and starts KALVO. The database lives in
# databases/ under the folder this is started from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" >/dev/null
# The recovery code opens KALVO should its app password ever be lost: offer it once,
# on the terminal, when none is set. Without one, new records ask for their app password
# on the login screen.
if [[ -t 0 ]] && ! "$root/build/kalvo-admin" set-recovery-code --check >/dev/null 2>&1; then
  echo "KALVO has no recovery code yet. It opens KALVO should the app password ever be lost."
  echo "Type one now and keep it somewhere safe, or press Enter twice to go on without one"
  echo "(new records then ask you to choose the app password when KALVO opens)."
  "$root/build/kalvo-admin" set-recovery-code || true
fi
exec "$root/build/kalvo"
