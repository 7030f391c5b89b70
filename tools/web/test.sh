#!/usr/bin/env bash
# The web version's tests: builds the page, the headless node build and the
# desktop build (the reference run), then drives Debian's chromium headless
# through playwright-core (from npm, into the same cache as the libraries).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
"$here/tools/web/build.sh" >&2
"$here/tools/setup.sh" release > /dev/null
cache=${XDG_CACHE_HOME:-$HOME/.cache}/laststanding-web/npm
# The newest playwright-core for the node at hand: Debian 12's own node is 18,
# which playwright-core after 1.61 no longer runs on.
if [ "$(node -p 'process.versions.node.split(".")[0]')" -ge 20 ]; then version=1.66.1; else version=1.61.1; fi
# npm: Debian's package, unless the node installed brings its own.
command -v npm > /dev/null || "$here/tools/install_packages.sh" <(echo npm) --no-install-recommends >&2
if [ "$(node -p "try{require('$cache/node_modules/playwright-core/package.json').version}catch(e){''}")" != "$version" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund --silent "playwright-core@$version" >&2
fi
# Playwright downloads no browser: it drives the system's chromium. The
# desktop's pictures to compare with are drawn under an X server of the
# test's own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
NODE_PATH=$cache/node_modules exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  node --test "$here/tests/web/"
