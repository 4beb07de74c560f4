#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those
# missing, and two locales: one that writes decimals with a comma (the number
# tests check that the saved texts keep "." whatever language the device
# speaks) and a Chinese one (the date tests check the month and day names).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libsqlite3-dev
  libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  libgl1-mesa-dri
  locales tzdata
)
# Packages a target needs beyond these, named by it (make fuzz: clang).
packages+=("$@")
comma_locale="de_DE.UTF-8"
chinese_locale="zh_CN.UTF-8"
locales=("$comma_locale" "$chinese_locale")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# locale -a spells it de_DE.utf8.
has_locale() { locale -a 2>/dev/null | grep -ixF "${1/UTF-8/utf8}" >/dev/null; }
missing_locales=()
for l in "${locales[@]}"; do has_locale "$l" || missing_locales+=("$l"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: this needs root or sudo: the packages ${missing[*]:-(none)} and the locales ${missing_locales[*]:-(none)}" >&2
  echo "Install them with: apt-get install ${missing[*]:-locales}; then enable ${missing_locales[*]:-the locales} in /etc/locale.gen and run locale-gen" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq || true
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales ${missing_locales[*]}"
  # Listed in /etc/locale.gen, they survive the next locale-gen (an upgrade of glibc).
  for l in "${missing_locales[@]}"; do
    "${as_root[@]}" sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l} UTF-8" /etc/locale.gen ||
      echo "${l} UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${as_root[@]}" locale-gen
fi
