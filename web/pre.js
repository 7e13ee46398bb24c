// Runs inside the game module before start-up: saves kept in IndexedDB, the browser's languages, and
// test settings.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The player's files live under /save, a folder mirrored into the browser's IndexedDB. The game
  // starts only after the stored files have been read back.
  ENV.XDG_DATA_HOME = '/save';
  // Two tabs of the page share one storage: the first holds the lock for as long as it is open,
  // and a later one reads the saves but writes none (the game says so).
  if (navigator.locks && navigator.locks.request) {
    addRunDependency('veldrane-lock');
    navigator.locks.request('veldrane-player-files', {ifAvailable: true}, function (lock) {
      if (!lock) ENV.VELDRANE_SECOND_COPY = '1';
      removeRunDependency('veldrane-lock');
      return lock ? new Promise(function () {}) : null;  // held until the tab goes
    });
  }
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('veldrane-saves');
  // Reading them back writes them into /save: those writes are no saves to copy back, and a copy
  // started meanwhile would run beside the reading.
  var reading = true;
  FS.syncfs(true, function (error) {
    reading = false;
    if (error) err('veldrane: saved files cannot be read (' + error + ')');
    removeRunDependency('veldrane-saves');
  });

  // Every finished write under /save is copied to IndexedDB; writes during a copy queue one more.
  var copying = false;
  var again = false;
  Module.savesPending = 0;
  function store() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('veldrane: a save could not be stored (' + error + ')');
      if (again) {
        again = false;
        store();
      } else {
        Module.savesPending = 0;
      }
    });
  }
  function touched(path) {
    if (!reading && typeof path === 'string' && path.indexOf('/save/') === 0) {
      Module.savesPending = 1;
      store();
    }
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    touched(to);
  };
  var close = FS.close;
  FS.close = function (stream) {
    var written = (stream.flags & 3) !== 0;  // opened for writing
    var path = stream.path;
    close(stream);
    if (written) touched(path);
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    unlink(path);
    touched(path);
  };

  // The player's chapters (game/PlayerChapters.h) are files under /save like the plans, so the
  // browser's storage keeps them; the page lists them for download and adds uploaded ones, which the
  // selection lists the next time it is entered. Names are the files', never a chapter's text.
  var chapters = '/save/veldrane/chapters';
  var mostChapterBytes = 4 << 20;  // as much as a chapter file may hold (model/tLevelLoader.h)
  Module.playerChapters = {
    list: function () {
      try {
        return FS.readdir(chapters).filter(function (name) {
          return /\.chapter$/.test(name) && FS.isFile(FS.stat(chapters + '/' + name).mode);
        }).sort();
      } catch (e) {
        return [];
      }
    },
    read: function (name) { return FS.readFile(chapters + '/' + name); },
    // Kept under the upload's own name made safe (letters, digits, '.', '-', '_'), ending in
    // .chapter and never over a chapter already there; the name kept, or null when refused.
    add: function (uploadName, bytes) {
      if (bytes.length > mostChapterBytes) return null;
      var base = String(uploadName).replace(/\.chapter$/, '').replace(/[^A-Za-z0-9._-]/g, '_').replace(/^[._]+/, '');
      base = base.slice(0, 40) || 'chapter';
      FS.mkdirTree(chapters);
      var taken = Module.playerChapters.list();
      var name = base + '.chapter';
      for (var n = 2; taken.indexOf(name) >= 0; n++) name = base + '-' + n + '.chapter';
      FS.writeFile(chapters + '/' + name, bytes);
      return name;
    },
  };

  // The browser's languages, in the player's order, as the LANGUAGE list the game reads on the
  // desktop: a first visit speaks the first of them the game has. The runtime's own LANG holds only
  // the first language, so a browser set to French, then English, would get Chinese by it. A
  // language chosen on the title is kept in settings.cfg and wins over this.
  var languages = (typeof navigator === 'object' && navigator.languages) || [];
  if (languages.length) ENV.LANGUAGE = Array.prototype.join.call(languages, ':').replace(/-/g, '_');

  // A page address ending in #plan=CODE opens the code's chapter with its plan, when it is open.
  var hash = (typeof location === 'object' && location.hash) || '';
  if (hash.indexOf('#plan=') === 0) {
    try {
      ENV.VELDRANE_PLAN_CODE = decodeURIComponent(hash.slice(6));
    } catch (e) {
      ENV.VELDRANE_PLAN_CODE = hash.slice(6);
    }
  }

  // Tests pass the game's environment variables through the page (there is no shell here).
  var environment = globalThis.veldraneEnvironment || {};
  for (var name in environment) ENV[name] = String(environment[name]);
});
