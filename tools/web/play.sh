#!/usr/bin/env bash
# ./play --web [--lan] [--port N]: builds the web version and serves it.
# Locally the link is on 127.0.0.1; with --lan the server listens on the
# machine's network address and prints the link as a QR code for a phone.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
lan=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) lan=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: ./play --web [--lan] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
"$here/tools/web/build.sh" >&2
if [ $lan -eq 1 ]; then
  address=$(hostname -I 2>/dev/null | awk '{print $1}')
  [ -n "$address" ] || { echo "no network address found" >&2; exit 1; }
  link="http://$address:$port/"
  echo "open $link on a phone on the same network:"
  qrencode -t UTF8 -m 2 "$link"
  exec node "$here/tools/web/serve.js" --root "$here/build/web" --port "$port" --host 0.0.0.0 --show "$address"
fi
exec node "$here/tools/web/serve.js" --root "$here/build/web" --port "$port"
