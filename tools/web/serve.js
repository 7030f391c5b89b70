// A static server for build/web: the right types for wasm and the packed
// assets, and gzip as a web host would send them. Prints the link.
//   node tools/web/serve.js [--root DIR] [--port N] [--host ADDR]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const root = path.resolve(option('root', path.join(__dirname, '../../build/web')));
const port = Number(option('port', '8080'));
const host = option('host', '127.0.0.1');
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
const gzipped = new Map(); // path -> {mtime, body}

function send(req, res) {
  let url;
  try {
    url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (url.endsWith('/')) url += 'index.html';
  const file = path.join(root, path.normalize(url));
  if (!file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    };
    if (!/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      fs.createReadStream(file).pipe(res);
      return;
    }
    let z = gzipped.get(file);
    if (!z || z.mtime !== st.mtimeMs) {
      z = { mtime: st.mtimeMs, body: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
      gzipped.set(file, z);
    }
    headers['Content-Encoding'] = 'gzip';
    // The page's progress bar reads the length: give the unpacked size too.
    headers['X-Uncompressed-Length'] = st.size;
    headers['Content-Length'] = z.body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : z.body);
  });
}

const server = http.createServer(send);
server.listen(port, host, () => {
  const shown = host === '0.0.0.0' ? option('show', '127.0.0.1') : host;
  console.log(`serving ${root} at http://${shown}:${server.address().port}/`);
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
