// The converter under node sees the environment it was started with, as any command line does,
// instead of the stand-in values the wasm runtime makes up for a page (HOME, USER, LANG...).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  for (const name of ["USER", "LOGNAME", "PATH", "PWD", "HOME", "LANG", "_"]) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});
