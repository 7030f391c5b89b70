// A run's challenges as its trace shows them, as the native chain test
// reads them: shared by the web test and the wasm chain benchmark.
'use strict';
const fs = require('fs');

function readTrace(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map(JSON.parse);
}

// One challenge as the trace shows it: its build index and name, the stored
// level, coins and lives once the next one came up, the coins picked up and
// whether its lose panel showed.
function played(trace) {
  const out = [];
  const store = {};
  const close = () => {
    if (!out.length) return;
    Object.assign(out[out.length - 1], { level: store.level || 0, coin: store.coin || 0, live: store.live || 0 });
  };
  for (const t of trace) {
    if (t.k === 'scene' && t.event === 'active') {
      close();
      out.push({ index: t.index, scene: t.name, pickUps: 0, lost: false });
    } else if (t.k === 'prefs' && t.op === 'set' && Number.isInteger(t.value)) {
      store[t.key] = t.value;
    } else if (t.k === 'log' && t.msg === 'Coin Added' && out.length) {
      out[out.length - 1].pickUps++;
    } else if (t.k === 'active' && t.value === true && out.length &&
               (t.path === '/Canvas/LosePanel' || t.path === '/Canvas/GameOver')) {
      out[out.length - 1].lost = true;
    }
  }
  close();
  return out;
}

module.exports = { played, readTrace };
