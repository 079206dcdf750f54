#!/usr/bin/env bash
# Installs the Debian packages the suite builds and tests with, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang lld libclang-rt-14-dev ccache qt6-base-dev libgl-dev libglu1-mesa-dev libpng-dev
          libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev xvfb xauth
          libx11-dev libxtst6 openbox libreoffice-writer-nogui ffmpeg locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi

# The desktops the tests also run the programs under: a decimal comma
# (German) and Turkish letter cases. They are made here, before anything is
# built: the locales package can bring a C library update with it, which
# invalidates a precompiled header built before it.
wanted=(de_DE.UTF-8 tr_TR.UTF-8)
made=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
missing=()
for l in "${wanted[@]}"; do
  key=$(echo "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
  grep -qx "$key" <<<"$made" || missing+=("$l")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Making the locales: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  for l in "${missing[@]}"; do
    if grep -qE "^# *$l UTF-8" /etc/locale.gen; then
      $sudo_cmd sed -i -E "s/^# *($l UTF-8)/\1/" /etc/locale.gen
    elif ! grep -qE "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    fi
  done
  $sudo_cmd locale-gen
fi
