// The converter under node works on the machine's files as the user who started it, and decides
// as that user whether it may replace a file (a folder with the sticky bit, a lock file to hand
// back to its owner): the user and group ids come from node, not the wasm runtime's stand-in root.
mergeInto(LibraryManager.library, {
  __syscall_getuid32: function () { return process.getuid(); },
  __syscall_geteuid32: function () { return process.geteuid(); },
  __syscall_getgid32: function () { return process.getgid(); },
  __syscall_getegid32: function () { return process.getegid(); },
});
