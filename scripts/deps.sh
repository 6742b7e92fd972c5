#!/usr/bin/env bash
# Installs the Debian packages Scriblet needs that are missing.
#   scripts/deps.sh build   what building and running needs
#   scripts/deps.sh test    that, and what the tests need (Xvfb, CUPS, ...)
set -euo pipefail

build=(cmake ninja-build g++ qt6-base-dev libgl-dev libcups2-dev fonts-dejavu-core libxcb1-dev libxcb-xtest0-dev
       libxcb-damage0-dev)
test=(xvfb openbox icewm xfwm4 fluxbox mutter kwin-x11 dbus dbus-x11 xdotool xclip wmctrl x11-utils x11-xserver-utils cups cups-client cups-bsd poppler-utils strace
      imagemagick librsvg2-bin desktop-file-utils clang-format faketime libfaketime
      at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 orca speech-dispatcher syncthing
      metacity marco mate-settings-daemon-common git)

wanted=("${build[@]}")
[ "${1:-build}" = test ] && wanted+=("${test[@]}")

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
# Wait for another apt run to finish rather than fail on its lock.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
