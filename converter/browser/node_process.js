// The converter under node is a command line like any other: it sees the environment it was
// started with, instead of the stand-in values the wasm runtime makes up for a page (HOME, USER,
// LANG...), and opens files without blocking where it asks for that, so that a FIFO named like
// the settings file cannot hold the run at its open (the runtime drops the flag by itself).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  for (const name of ["USER", "LOGNAME", "PATH", "PWD", "HOME", "LANG", "_"]) ENV[name] = undefined;
  Object.assign(ENV, process.env);

  const O_NONBLOCK = 0x800; // the wasm C library's value
  const flagsForNode = NODEFS.flagsForNode;
  NODEFS.flagsForNode = function (flags) {
    return flagsForNode(flags) | (flags & O_NONBLOCK ? require("fs").constants.O_NONBLOCK : 0);
  };
});
