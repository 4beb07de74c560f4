#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those
# missing, and a locale that writes decimals with a comma: the number tests
# check that the saved texts keep "." whatever language the device speaks.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libsqlite3-dev
  libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  libgl1-mesa-dri
  locales
)
comma_locale="de_DE.UTF-8"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# locale -a spells it de_DE.utf8.
has_locale() { locale -a 2>/dev/null | grep -ixF "${comma_locale/UTF-8/utf8}" >/dev/null; }
[ ${#missing[@]} -eq 0 ] && has_locale && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: this needs root or sudo: the packages ${missing[*]:-(none)} and the locale $comma_locale" >&2
  echo "Install them with: apt-get install ${missing[*]:-locales}; then enable $comma_locale in /etc/locale.gen and run locale-gen" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq || true
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! has_locale; then
  echo "Generating the locale $comma_locale"
  # Listed in /etc/locale.gen, it survives the next locale-gen (an upgrade of glibc).
  "${as_root[@]}" sed -i "s/^# *\(${comma_locale} UTF-8\)/\1/" /etc/locale.gen
  grep -q "^${comma_locale} UTF-8" /etc/locale.gen ||
    echo "${comma_locale} UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
