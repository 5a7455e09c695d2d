#pragma once
// The PDF engines that the tests link in, asked what they read and where they put it: poppler
// (through poppler-cpp, as the desktop viewers use it) and PDFium (through Qt's QPdfDocument, the
// engine of Chromium's viewer and of the default PDF viewer on Windows).
#include <string>
#include <vector>

#include "page_image.h"

// A character as a reader places it, in points from the page's top-left corner.
struct PlacedChar {
    char32_t cp;
    double x, y;  // the left edge; y is the top of the character's box
};

// Per page, in reading order, every character poppler reads.
std::vector<std::vector<PlacedChar>> PopplerChars(const std::string& pdf);
// Per page, in reading order, every character that follows a character beyond the BMP: where a
// reader draws it shows whether it took the rare character for one character of the right width.
std::vector<std::vector<PlacedChar>> PopplerCharsAfterBeyondBmp(const std::string& pdf);
std::vector<std::vector<PlacedChar>> PdfiumCharsAfterBeyondBmp(const std::string& pdf);

// Per page, every character PDFium reads but blanks, with the box of its ink.
std::vector<std::vector<PlacedChar>> PdfiumChars(const std::string& pdf);
// Each page's text as PDFium reads it, as UTF-8.
std::vector<std::string> PdfiumText(const std::string& pdf);
// A page (counted from 0) as PDFium draws it, in grey, at dpi pixels an inch.
GrayImage PdfiumPage(const std::string& pdf, int page, int dpi);
