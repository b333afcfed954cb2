#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-serialport-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core ccache clang lld clang-format poppler-utils
  xvfb openbox xdotool x11-apps x11-utils libx11-dev tesseract-ocr tesseract-ocr-eng desktop-file-utils hp2xx plotutils gerbv ghostscript python3-ezdxf python3-fonttools
  occt-draw libocct-data-exchange-dev libreoffice-draw-nogui libreoffice-impress-nogui admesh python3-stl
  appstream man-db shared-mime-info libglib2.0-bin faketime)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
