#!/usr/bin/env bash
# Installs what building and testing need, on Debian 12, as root. Quiet when
# everything is already there.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      qt6-base-dev libgl-dev libsqlite3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      clang fonts-dejavu-core fonts-urw-base35
      xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
