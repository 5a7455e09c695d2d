#pragma once
// The form builders. Each takes the document root, the page writer and the common record; the
// construction design builders also share the caller's row counter. Saimen, Haikyoku and
// KaikyokuHenkou draw a whole form from a record that may be printed (not ERROR) and finish the
// PDF. A missing element is thrown (TessvikError), whatever has been drawn by then.
#include "xml_tree.h"

#include "pdf.h"
#include "reader.h"

// Re-licence (D052) and abolition (D055): one page each.
void Saimen(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec);
void Haikyoku(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec);

// New station, change and any other procedure: cover, statement of matters, design sheets.
void KaikyokuHenkou(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec);

// The statement of matters, on the current page, with a row counter of its own.
void Jikousho(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec);

// Construction design (1), (2) and the attachments, on one shared row counter. Each block is
// measured by a dry run (printing false) before it is drawn, and never split across pages.
int Sekkeisho1(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec, pelmora::Count& cnt);
void Sekkeisho2(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec, pelmora::Count& cnt);
void TenpuShorui(XmlNode root, pelmora::Pdf& pFile, const CommonRecord& rec, pelmora::Count& cnt);
int Sekkeisho1_1(XmlNode unit, pelmora::Pdf& pFile, bool printing, pelmora::Count& cnt, const CommonRecord& rec);
int Sekkeisho2_1(XmlNode design2, pelmora::Pdf& pFile, bool printing, pelmora::Count& cnt);
int TenpuShorui_1(XmlNode statement, pelmora::Pdf& pFile, bool printing, pelmora::Count& cnt);
