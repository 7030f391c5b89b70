// Runs inside the game's module before main: where its files live in the
// page, and the progress store kept in the browser's IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.LASTSTANDING_ASSETS = '/assets';
  // The store and settings live under /prefs, mirrored to IndexedDB.
  ENV.XDG_DATA_HOME = '/prefs';
  ENV.XDG_CONFIG_HOME = '/prefs/config';
  FS.mkdir('/prefs');
  var syncing = false;
  var again = false;
  var reported = false;
  Module.lsPrefsSyncs = 0;
  Module.lsPrefsPending = function () {
    return syncing || again;
  };
  function say(text) {
    (Module.printErr || console.error)(text);
  }
  // Writes the store to IndexedDB; one at a time, the last one catching up.
  Module.lsSyncPrefs = function () {
    if (!Module.lsStorage) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.lsPrefsSyncs++;
      if (err && !reported) {
        reported = true;
        say('preferences: the browser did not keep the store (' + err +
            '); progress made now may be lost');
      }
      if (again) {
        again = false;
        Module.lsSyncPrefs();
      }
    });
  };
  function noStorage(why) {
    Module.lsStorage = false;
    say('preferences: this browser keeps no storage for the page' + (why ? ' (' + why + ')' : '') +
        '; playing on in memory, nothing will be saved');
  }
  // Asked for when there is none, the file system would stop the program.
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    noStorage('');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/prefs');
  } catch (e) {
    noStorage(e);
    return;
  }
  // SQLite deletes a transaction's journal when it commits: the moment the
  // store on disk is whole, so the moment to copy it to IndexedDB.
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var r = unlink.apply(FS, arguments);
    if (/^\/prefs\/.*-journal$/.test(path)) Module.lsSyncPrefs();
    return r;
  };
  // A tab going away copies once more, in case a write is still waiting.
  addEventListener('pagehide', function () {
    Module.lsSyncPrefs();
  });
  addRunDependency('prefs');
  FS.syncfs(true, function (err) {
    Module.lsStorage = !err;
    if (err) noStorage(err);
    removeRunDependency('prefs');
  });
});
