// Stored progress in the browser: the user folder (/user) is an IndexedDB-backed file
// system. It is read before main runs; every write the stores make there (the same
// preference and save files as on the desktop) is copied back to IndexedDB once the
// frame that made it is over. A failure to read or write is shown once; play goes on.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var state = { busy: false, again: false, reported: false };

  function report(err) {
    if (state.reported) return;
    state.reported = true;
    console.error('spoolknit: storage:', err);
    if (Module.skStorageError) Module.skStorageError(String(err && err.message || err));
  }

  function sync() {
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    setTimeout(function () {
      FS.syncfs(false, function (err) {
        state.busy = false;
        if (err) report(err);
        if (state.again) { state.again = false; sync(); }
      });
    }, 0);
  }

  function underUser(path) { return typeof path === 'string' && path.indexOf('/user/') === 0; }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (underUser(pathOf(arguments))) sync();
      return result;
    };
  }
  watch('write', function (a) { return a[0] && a[0].path; });
  watch('rename', function (a) { return a[1]; });
  watch('unlink', function (a) { return a[0]; });
  watch('truncate', function (a) { return a[0]; });

  FS.mkdir('/user');
  FS.mount(IDBFS, {}, '/user');
  addRunDependency('sk-user');
  try {
    FS.syncfs(true, function (err) {
      if (err) report(err);
      removeRunDependency('sk-user');
    });
  } catch (e) {
    report(e);
    removeRunDependency('sk-user');
  }
  // A tab being hidden may be closed next: make sure the last writes are out.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });
  Module.skSyncStorage = sync;
  Module.skStorageBusy = function () { return state.busy; };
});
