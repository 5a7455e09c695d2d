// The page: draws what the launcher's core answers and hands it the page's events, as the desktop
// windows do. It decides nothing itself: which file is taken, what a conversion means, which PDF
// shows and under which name, the model table's rules and every text are the core's (the page's
// module, orvane-page.js). What is left here is the browser's side: files in and out, the
// settings kept between visits (page_storage.js), keys and clicks, and drawing.
"use strict";
(async () => {
  const byId = (id) => document.getElementById(id);
  // Before the core runs there is nobody to ask for a text: these two are the page's own.
  let started = false;
  const failed = (why) => {
    const box = byId("failed");
    box.textContent = (started ? "The page met a fault / ページで問題が起きました: "
      : "The page could not start / ページを開始できませんでした: ") + why;
    box.hidden = false;
  };

  // A fault of the page itself: said where it can be seen, and to whoever drives the page.
  window.addEventListener("unhandledrejection", (e) => {
    console.error(e.reason);
    failed(e.reason && e.reason.message ? e.reason.message : String(e.reason));
  });

  // The browser's storage opens while the module starts.
  const storeOpening = SettingsStore.open();

  // --- The module and its files ---------------------------------------------------------------
  const carried = (id) => {
    const text = atob(byId(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i += 1) bytes[i] = text.charCodeAt(i);
    return bytes;
  };
  const options = {
    wasmBinary: Inflate(carried("module-wasm")),
    tessvikErrors: [],  // the converter's standard error, which the core reads after a run
    print: () => {},
    printErr: (line) => options.tessvikErrors.push(line),
    preRun: [(m) => {
      // A fixed clock for a PDF that is the same byte for byte (the tests set it).
      if (globalThis.TESSVIK_SOURCE_DATE_EPOCH) m.ENV.SOURCE_DATE_EPOCH = String(globalThis.TESSVIK_SOURCE_DATE_EPOCH);
    }],
  };
  let core;
  try {
    core = await OrvanePage(options);
  } catch (e) {
    failed(e && e.message ? e.message : String(e));
    return;
  }
  const FS = core.FS;
  const types = (args) => args.map((a) => typeof a === "number" ? "number" : "string");
  const call = (name, ...args) => core.ccall(name, "string", types(args), args);
  const tell = (name, ...args) => core.ccall(name, null, types(args), args);  // answers nothing
  const answer = (name, ...args) => JSON.parse(call(name, ...args));
  const accepts = (text) => core.ccall("page_model_accepts", "number", ["string"], [text]) === 1;

  FS.writeFile("/installation.pack", carried("installation"));
  const design = answer("page_open", "/installation.pack", navigator.language || "");
  if (design.failed) {
    failed(design.failed);
    return;
  }
  const texts = design.texts;
  const incoming = call("page_incoming_folder");
  const settingsFile = answer("page_settings_file");

  const readFile = (path) => {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  };
  const putFile = (path, bytes) => {
    if (bytes) FS.writeFile(path, bytes);
    else if (readFile(path)) FS.unlink(path);
  };
  const sameBytes = (a, b) => a === b || (a && b && a.length === b.length && a.every((x, i) => x === b[i]));
  // Hands a file the browser gave the page to the core's incoming folder; its path there.
  const takeIn = async (file) => {
    const path = incoming + "/" + file.name;
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    return path;
  };

  // Every call that reads or writes the settings file runs in a session: under the lock of all the
  // page's tabs, on the bytes the browser keeps now, which are kept again when the core changed them.
  const store = await storeOpening;
  const session = (use) => SettingsStore.locked(async () => {
    const before = await store.read();
    putFile(settingsFile.path, before);
    tell("page_session", 1);
    let result;
    try {
      result = use();
    } finally {
      tell("page_session", 0);
    }
    const after = readFile(settingsFile.path);
    if (after && !sameBytes(before, after)) await store.write(after);
    return result;
  });

  // --- Texts -----------------------------------------------------------------------------------
  document.documentElement.lang = design.lang;
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = texts[element.dataset.text];
  for (const element of document.querySelectorAll("[data-label]")) element.setAttribute("aria-label", texts[element.dataset.label]);
  byId("pdf-frame").title = texts.PdfFrame;
  byId("choose").accept = design.accept;

  // Counts the answers drawn, so that whoever drives the page (its tests) knows when one is.
  const answered = () => {
    document.documentElement.dataset.answers = String(Number(document.documentElement.dataset.answers || 0) + 1);
  };

  // --- Boxes -----------------------------------------------------------------------------------
  // A notice of the core: the error box (its title the program's name) or the "確認" box. While
  // one shows, the focus it took from a cell editor means nothing.
  const boxShown = () => byId("notice").open || byId("question").open;
  const showNotice = (notice) => new Promise((resolve) => {
    const box = byId("notice");
    box.classList.toggle("error", notice.kind === "error");
    byId("notice-title").textContent = notice.title;
    byId("notice-text").textContent = notice.text;
    byId("notice-advice").textContent = notice.advice || "";
    byId("notice-advice").hidden = !notice.advice;
    byId("notice-detail").textContent = notice.detail || "";
    byId("notice-detail").hidden = !notice.detail;
    box.addEventListener("close", () => resolve(), { once: true });
    box.showModal();
    byId("notice-ok").focus();
  });
  byId("notice-ok").addEventListener("click", () => byId("notice").close());

  const ask = (question) => new Promise((resolve) => {
    const box = byId("question");
    byId("question-title").textContent = question.title;
    byId("question-text").textContent = question.text;
    box.returnValue = "";
    box.addEventListener("close", () => resolve(box.returnValue === "ok"), { once: true });
    box.showModal();
    byId("question-ok").focus();
  });
  byId("question-ok").addEventListener("click", () => byId("question").close("ok"));
  byId("question-cancel").addEventListener("click", () => byId("question").close("cancel"));

  // --- The main part ---------------------------------------------------------------------------
  let shownPdf = { bytes: null, url: "" };
  const showPdf = (path, name, caption) => {
    const bytes = path ? readFile(path) : null;
    if (!sameBytes(bytes, shownPdf.bytes)) {
      if (shownPdf.url) URL.revokeObjectURL(shownPdf.url);
      shownPdf = { bytes, url: bytes ? URL.createObjectURL(new Blob([bytes], { type: "application/pdf" })) : "" };
      byId("pdf-frame").src = shownPdf.url || "about:blank";
    }
    const download = byId("pdf-download");
    download.href = byId("pdf-tab").href = shownPdf.url;
    download.download = name;
    download.textContent = caption;
    byId("pdf-links").hidden = !shownPdf.url;
    // A browser that shows no PDF inside a page (most phones) has the buttons only.
    byId("pdf-frame").hidden = !shownPdf.url || navigator.pdfViewerEnabled === false;
    byId("no-pdf").hidden = !!shownPdf.url;
  };

  const show = async (d) => {
    document.title = d.caption;
    byId("file-name").textContent = d.fileName;
    byId("application").textContent = d.application;
    byId("license").textContent = d.license;
    byId("callsign").textContent = d.callsign;
    byId("version-line").textContent = d.versionLine;
    byId("pdf-beside").checked = d.pdfBeside;
    byId("pdf-beside").disabled = !d.pdfBoxEnabled;
    byId("choose").disabled = !d.chooseEnabled;
    byId("convert-again").disabled = !d.convertAgainEnabled;
    byId("show-model").disabled = !d.showModelEnabled;
    byId("status").textContent = d.status;
    byId("storage-note").textContent = d.storageNote;
    byId("storage-note").hidden = !d.storageNote;
    showPdf(d.pdf, d.pdfName, d.pdfSave);
    answered();
    if (d.notice) await showNotice(d.notice);
  };

  const chooseInput = byId("choose");
  chooseInput.addEventListener("change", async () => {
    const file = chooseInput.files[0];
    chooseInput.value = "";
    if (!file) return;
    const path = await takeIn(file);
    await show(await session(() => answer("page_choose", path)));
  });

  // The whole page takes a drop, as the window does; the core says whether it is an application.
  document.addEventListener("dragover", (e) => {
    e.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", (e) => {
    if (!e.relatedTarget) document.body.classList.remove("dragging");
  });
  document.addEventListener("drop", async (e) => {
    e.preventDefault();
    document.body.classList.remove("dragging");
    const items = [...e.dataTransfer.items];
    const paths = [];
    let others = items.filter((item) => item.kind !== "file").length;
    for (const file of e.dataTransfer.files) {
      try {
        paths.push(await takeIn(file));
      } catch (error) {
        others += 1;  // a folder: the browser gives no bytes for it
      }
    }
    await show(await session(() => answer("page_drop", paths.join("\n"), others)));
  });

  byId("pdf-beside").addEventListener("change", async (e) => {
    await show(await session(() => answer("page_pdf_beside", e.target.checked ? 1 : 0)));
  });
  byId("convert-again").addEventListener("click", async () => {
    await show(await session(() => answer("page_convert_again")));
  });

  const offer = (bytes, name, type) => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  byId("export").addEventListener("click", async () => {
    const bytes = await session(() => readFile(settingsFile.path));
    if (bytes) offer(bytes, settingsFile.name, "application/octet-stream");
  });
  const importInput = byId("import");
  importInput.addEventListener("change", async () => {
    const file = importInput.files[0];
    importInput.value = "";
    if (!file) return;
    const path = await takeIn(file);
    await show(await session(() => answer("page_import", path)));
  });

  // --- The model-table dialog ------------------------------------------------------------------
  const dialog = byId("model");
  const grid = byId("model-grid");
  const rowsBody = byId("model-rows");
  const head = byId("model-head");
  for (const column of design.columns) {
    const th = document.createElement("th");
    th.scope = "col";
    th.textContent = column.title;
    th.style.width = column.width + 1 + "ch";
    head.append(th);
  }
  const navBar = byId("navigator");
  const navButtons = design.navigator.map((b, index) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = b.glyph;
    button.title = b.hint;
    button.setAttribute("aria-label", b.hint);
    button.addEventListener("click", () => modelEvent(() => answer("page_model_button", index)));
    navBar.append(button);
    return button;
  });
  const kDelete = 5;

  let view = { open: false };
  let editor = null;  // the open cell editor: its input, the session's opening, the last text it took
  let drawing = false;

  const cellAt = (row, column) => rowsBody.rows[row] && rowsBody.rows[row].cells[column + 1];

  const drawModel = async (v) => {
    view = v;
    if (!v.open) {
      editor = null;
      if (dialog.open) dialog.close();
      answered();
      return;
    }
    drawing = true;
    byId("model-license").value = v.license;
    const d = v.display;
    // Rows and cells stay where they are, so that a click that moved the focus still lands.
    while (rowsBody.rows.length > v.rows.length) rowsBody.deleteRow(-1);
    while (rowsBody.rows.length < v.rows.length) {
      const tr = rowsBody.insertRow();
      const mark = tr.insertCell();
      mark.className = "mark";
      mark.setAttribute("aria-hidden", "true");
      design.columns.forEach((column, c) => {
        const td = tr.insertCell();
        if (column.centred) td.className = "centred";
        td.addEventListener("mousedown", (e) => {
          if (e.target.tagName !== "INPUT") e.preventDefault();
        });
        td.addEventListener("click", (e) => {
          if (e.target.tagName === "INPUT") return;
          modelEvent(() => answer("page_model_select", tr.sectionRowIndex, c), true);
        });
        td.addEventListener("dblclick", (e) => {
          if (e.target.tagName === "INPUT") return;
          modelEvent(() => answer("page_model_open", tr.sectionRowIndex, c));
        });
      });
    }
    v.rows.forEach((row, r) => {
      const tr = rowsBody.rows[r];
      const current = r === d.currentRow;
      tr.setAttribute("aria-selected", current ? "true" : "false");
      tr.cells[0].textContent = current ? design.currentRowMark : "";
      row.forEach((text, c) => {
        const td = tr.cells[c + 1];
        const isCurrent = current && c === d.currentColumn;
        td.classList.toggle("current", isCurrent);
        td.tabIndex = isCurrent ? 0 : -1;
        const open = d.editor && d.editor.row === r && d.editor.column === c;
        if (!open) td.textContent = text;  // a cell editor closed there goes with it
      });
    });
    // The cell editor, where the session opened one; an editor of an earlier opening has gone
    // with its cell's text.
    if (editor && (!d.editor || d.editor.opening !== editor.opening)) editor = null;
    if (d.editor && !editor) {
      const td = cellAt(d.editor.row, d.editor.column);
      const input = document.createElement("input");
      input.value = d.editor.text;
      if (d.editor.maxLength > 0) input.maxLength = d.editor.maxLength;
      input.setAttribute("aria-label", design.columns[d.editor.column].title);
      td.textContent = "";
      td.append(input);
      editor = { input, opening: d.editor.opening, accepted: d.editor.text };
      wireEditor(editor);
      input.focus();
      // Opened on the cell's text it is all selected, to be typed over; opened by typing, the
      // caret follows what was typed.
      if (d.editor.text === v.rows[d.editor.row][d.editor.column]) input.select();
      else input.setSelectionRange(input.value.length, input.value.length);
    }
    d.navigator.forEach((enabled, i) => { navButtons[i].disabled = !enabled; });
    // The focus stays on a button; in the grid, or lost with a closed editor, it is the current cell's.
    const active = document.activeElement;
    if (!editor && (grid.contains(active) || !dialog.contains(active))) (cellAt(d.currentRow, d.currentColumn) || grid).focus();
    drawing = false;
    answered();
    if (d.notice) {
      await showNotice(d.notice);
      if (editor) editor.input.focus();  // a refused text stays in its editor, to be put right
    }
    if (d.question) {
      const ok = await ask(d.question);
      await drawModel(answer("page_model_answer", ok ? 1 : 0));
    }
  };

  // One event of the dialog. Those that may save run in a session.
  const modelEvent = async (event, focusCell = false) => {
    const v = await event();
    await drawModel(v);
    if (focusCell && !editor) {
      const td = cellAt(v.display.currentRow, v.display.currentColumn);
      if (td) td.focus();
    }
    return v;
  };

  const wireEditor = (state) => {
    const input = state.input;
    input.addEventListener("input", () => {
      // A unit number takes a sign and digits only: what the core refuses is not typed.
      if (!accepts(input.value)) {
        input.value = state.accepted;
        return;
      }
      state.accepted = input.value;
      call("page_model_edit", input.value);
    });
    input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        modelEvent(() => answer("page_model_store"), true);
      } else if (e.key === "Escape") {
        e.preventDefault();
        e.stopPropagation();
        modelEvent(() => answer("page_model_close_cell"), true);
      } else if (e.key === "Tab") {
        e.preventDefault();
        modelEvent(() => answer("page_model_tab", e.shiftKey ? 1 : 0), true);
      }
    });
    input.addEventListener("blur", () => {
      if (drawing || editor !== state || boxShown()) return;
      modelEvent(() => answer("page_model_leave"));
    });
  };

  grid.addEventListener("keydown", (e) => {
    if (e.target.tagName === "INPUT" || !view.open) return;
    const d = view.display;
    const row = Math.max(d.currentRow, 0);
    const moves = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    if (moves[e.key]) {
      e.preventDefault();
      const [dr, dc] = moves[e.key];
      const column = Math.min(Math.max(d.currentColumn + dc, 0), design.columns.length - 1);
      modelEvent(() => answer("page_model_select", Math.min(Math.max(row + dr, 0), view.rows.length - 1), column), true);
    } else if (e.key === "Enter" || e.key === "F2") {
      e.preventDefault();
      modelEvent(() => answer("page_model_open", row, d.currentColumn));
    } else if (e.key === "Delete" && e.ctrlKey) {
      e.preventDefault();
      modelEvent(() => answer("page_model_button", kDelete));
    } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey && d.currentRow >= 0) {
      // Typing into a cell opens its editor with what was typed, as a grid does.
      e.preventDefault();
      const v = answer("page_model_open", row, d.currentColumn);
      if (v.display.editor && accepts(e.key)) {
        v.display.editor.text = e.key;
        call("page_model_edit", e.key);
      }
      modelEvent(() => v);
    }
  });

  byId("show-model").addEventListener("click", async () => {
    const v = await session(() => answer("page_model_show"));
    if (v.notice) {
      await showNotice(v.notice);
      return;
    }
    dialog.showModal();
    await drawModel(v);
    const td = cellAt(v.display.currentRow, v.display.currentColumn);
    (td || grid).focus();
  });
  byId("model-ok").addEventListener("click", async () => {
    const v = await modelEvent(() => session(() => answer("page_model_ok")));
    if (!v.open) {
      await show(answer("page_display"));
      byId("show-model").focus();
    }
  });
  const cancelModel = () => {
    tell("page_model_cancel");
    view = { open: false };
    drawModel(view);
    byId("show-model").focus();
  };
  byId("model-cancel").addEventListener("click", cancelModel);
  // Escape closes an open cell editor, otherwise the dialog as its Cancel does; a dialog the
  // browser closes by itself has been cancelled all the same.
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    if (editor) modelEvent(() => answer("page_model_close_cell"), true);
    else cancelModel();
  });
  dialog.addEventListener("close", () => {
    if (view.open) cancelModel();
  });

  // --- The licences ----------------------------------------------------------------------------
  const licences = byId("licences");
  licences.addEventListener("toggle", () => {
    if (!licences.open || licences.querySelector("pre")) return;
    const folder = call("page_licences_folder");
    for (const name of FS.readdir(folder).filter((n) => n.endsWith(".txt")).sort()) {
      const heading = document.createElement("h3");
      heading.textContent = name.replace(/\.txt$/, "");
      const text = document.createElement("pre");
      text.tabIndex = 0;
      text.textContent = new TextDecoder().decode(FS.readFile(folder + "/" + name));
      licences.append(heading, text);
    }
  });

  byId("page").hidden = false;
  started = true;
  await show(await session(() => answer("page_start", store.kept ? 1 : 0)));
  document.documentElement.dataset.ready = "true";
})();
