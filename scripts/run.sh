#!/usr/bin/env bash
# Installs what is needed, builds the app and starts it, with the local table host
# beside it so that shared play works at once on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
bash "$root/scripts/install-deps.sh"
# A build folder of its own: the app here is built against the local table host, and
# the test command's build/ keeps its own settings, so neither rebuilds the other's work.
build=${TALLOWEN_RUN_BUILD_DIR:-$root/build-run}

# The table host keeps its certificate, its campaign files and its password here.
hostdata=${XDG_DATA_HOME:-$HOME/.local/share}/tallowen-tablehost
mkdir -p "$hostdata"
chmod 700 "$hostdata"
if [ ! -s "$hostdata/password" ]; then
  (umask 077; openssl rand -hex 16 > "$hostdata/password")
fi

TALLOWEN_BUILD_DIR=$build bash "$root/scripts/build.sh" \
  -DTALLOWEN_BUILD_TESTS=OFF -DTALLOWEN_BUILD_BENCH=OFF \
  -DTALLOWEN_WEB_HOST=https://127.0.0.1:8443 \
  -DTALLOWEN_EXTRA_CA="$hostdata/tablehost-cert.pem" \
  -DTALLOWEN_CAMPAIGN_PASSWORD="$(cat "$hostdata/password")"

host_pid=""
if ! (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null; then
  "$build/tools/tablehost/tallowen-tablehost" --data "$hostdata" \
    --password-file "$hostdata/password" >"$hostdata/host.log" 2>&1 &
  host_pid=$!
  trap '[ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true' EXIT
  # The first start makes the certificate; wait for the host to listen.
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/8443) 2>/dev/null && break
    sleep 0.2
  done
fi

"$build/tallowen" "$@"
