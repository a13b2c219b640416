# Sourced by build.sh and sanitize.sh: the compiler launcher for CMake when ccache is
# installed. Paths under the project folder are hashed relative to it, so two clones
# or worktrees of KALVO share one cache; the folder a file was compiled in and the
# time stamps ccache would otherwise hash are left out, so a fresh clone hits what
# another clone compiled (its debug information then names that clone's folder).
# Files compiled with a precompiled header miss in another clone all the same: the
# header itself differs between clones.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-include_file_mtime,include_file_ctime,time_macros,pch_defines}"
fi
