# What ./run, ./check and ./bench share. Sourced from the project's root.

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
  local wanted missing=() package as_root=()
  wanted=$(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
                                 on && /^[a-z]/' packages.txt)
  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian, so nothing is installed. Jadegate needs the equivalents of:" $wanted >&2
    return
  fi
  for package in $wanted; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  if ((EUID == 0)); then
    echo "Installing: ${missing[*]}" >&2
  else
    echo "Installing through sudo: ${missing[*]}" >&2
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: configures the preset on first use and builds it.
build() {
  local preset=$1
  shift
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >&2
  cmake --build "build/$preset" ${1:+--target "$@"} >&2
}
