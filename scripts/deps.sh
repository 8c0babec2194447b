# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs, only when
# something is missing (apt-get update once, then a non-interactive install).
TAVIK_PACKAGES=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev lld pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev zlib1g-dev
  mdbtools-dev pxlib-dev libzint-dev libcanberra-dev fonts-liberation2
  googletest libgtest-dev libbenchmark-dev zbar-tools poppler-utils gzip
  xvfb openbox x11-utils libxcb1-dev libxcb-xtest0-dev
)

# Packages given as arguments are installed beside them (scripts/bench: valgrind).
tavik_install_deps() {
  local missing=()
  for pkg in "${TAVIK_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# ccache keys on paths relative to the checkout, so a fresh clone elsewhere still hits the cache.
tavik_ccache_env() {
  export CCACHE_BASEDIR="$TAVIK_ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="time_macros,include_file_mtime,include_file_ctime"
}
