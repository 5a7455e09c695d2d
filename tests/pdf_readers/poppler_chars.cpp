// poppler through poppler-cpp: its words carry a box for every character.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <stdexcept>

#include "reader_chars.h"

std::vector<std::vector<PlacedChar>> PopplerChars(const std::string& pdf) {
    // A null document means the file could not be loaded, and the function throws.
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdf));
    if (!doc) throw std::runtime_error("poppler cannot open " + pdf);
    std::vector<std::vector<PlacedChar>> pages;
    for (int p = 0; p < doc->pages(); ++p) {
        std::unique_ptr<poppler::page> page(doc->create_page(p));
        // The page's characters in reading order; a word's text is UTF-16, its boxes are one per
        // character.
        std::vector<PlacedChar> chars;
        // Characters are gathered word by word, so the page list follows the order text_list
        // returns.
        for (const poppler::text_box& word : page->text_list()) {
            const poppler::ustring text = word.text();
            // The box index advances once per character, while i advances twice for a surrogate
            // pair, because a pair has only one box.
            std::size_t box = 0;
            for (std::size_t i = 0; i < text.size(); ++i, ++box) {
                char32_t cp = text[i];
                // Joins a high surrogate with the unit after it. For example, 0xD842 0xDFB7 gives
                // 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7.
                if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size())
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
                const poppler::rectf r = word.char_bbox(box);
                chars.push_back({cp, r.x(), r.y()});
            }
        }
        pages.push_back(std::move(chars));
    }
    return pages;
}

std::vector<std::vector<PlacedChar>> PopplerCharsAfterBeyondBmp(const std::string& pdf) {
    std::vector<std::vector<PlacedChar>> pages;
    for (const std::vector<PlacedChar>& chars : PopplerChars(pdf)) {
        std::vector<PlacedChar> after;
        // Stopping at i + 1 < size drops a rare character that ends the page. When two rare
        // characters are adjacent, the second one is kept as the follower of the first.
        for (std::size_t i = 0; i + 1 < chars.size(); ++i)
            if (chars[i].cp > 0xFFFF) after.push_back(chars[i + 1]);
        pages.push_back(std::move(after));
    }
    return pages;
}
