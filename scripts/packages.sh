# Sourced by the other scripts: the Debian packages that each job needs, and their installation.

program_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core fonts-liberation
  libgsf-1-dev libcurl4-openssl-dev libcanberra-dev sound-theme-freedesktop xdg-utils
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip desktop-file-utils shared-mime-info
  python3 python3-dbfread python3-pyftpdlib python3-xlrd
  gnumeric
)
bench_packages=(python3-xlwt time)
fuzz_packages=(clang-16 libclang-rt-16-dev llvm-16)
check_packages=(git clang-format clang-tidy-16 clang-16)

# Installs those of the named packages that are missing, as root or through sudo.
install_missing() {
  local package missing=() as_root=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
