// Part of the game's script, run before its main: the settings folder lives in the browser's storage
// (IndexedDB), read in before the game starts and written back after each save.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var dir = Module['settingsDir'] || '/settings';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('settings');
  FS.syncfs(true, function (error) {
    if (error) err('WARNING the stored settings could not be read: ' + error);
    var files = Module['testFiles'] || {};
    for (var path in files) FS.writeFile(path, files[path]);
    removeRunDependency('settings');
  });
});

// The game's settings from the page (the device layer reads them from the environment): the
// connectivity probe asks the page's own server, the one a page can reach.
Module['preRun'].push(function () {
  var settings = Module['deviceSettings'] || {};
  for (var name in settings) ENV[name] = String(settings[name]);
});

// One copy at a time; a save during a copy is copied after it.
Module['commitStorage'] = (function () {
  var copying = false, again = false;
  return function commit() {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('ERROR the settings could not be stored in the browser: ' + error);
      if (again) { again = false; commit(); }
    });
  };
})();
