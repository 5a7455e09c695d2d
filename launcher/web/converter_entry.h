#pragma once
// The converter's page entry as the page's system starts it: run control's three steps, the
// rare-kanji fonts, and the code-table update the desktop's start scripts run, by their C names,
// as a desktop system starts a program by its file name.
// They are linked into the page's module beside the launcher; nothing else of the converter is
// called from here, and the launcher's core calls nothing of it at all.
extern "C" {
int tessvik_use_rare_fonts(const char* minchoFile, const char* serifFile);
int tessvik_load_settings();
int tessvik_convert(const char* inFileName, const char* outFileName);
int tessvik_save_settings();
int tessvik_add_missing_codes(const char* installedPath, const char* userPath);
}
