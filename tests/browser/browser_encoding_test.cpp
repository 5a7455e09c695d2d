// The browser build's decoder (tables of its own, encoding_check.js under node) against the Linux
// build's (the C library's iconv), over every code of every encoding the browser build knows:
// every one- and two-byte sequence, every three-byte one whose first two bytes iconv finds cut short,
// and mixtures of them; for ISO-2022-JP in each of its sets.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "browser_build.h"
#include "encoding.h"
#include "run_helpers.h"
#include "temp_files.h"

namespace {

// One converter per encoding, set back to its first state before each text.
class Iconv {
public:
    explicit Iconv(const std::string& name) : cd_(iconv_open("UTF-8", name.c_str())) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // As the Linux build decodes (common/encoding_posix.cpp): the text, then the end of a shift
    // state; nullopt for bytes that are not such text.
    std::optional<std::string> ToUtf8(const std::string& bytes) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(bytes.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(bytes.data());
        char* dst = out.data();
        size_t inLeft = bytes.size(), outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
        if (iconv(cd_, nullptr, nullptr, &dst, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

    // Whether the bytes are the start of a character the text does not finish.
    bool CutShort(const std::string& bytes) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[64];
        char* in = const_cast<char*>(bytes.data());
        char* dst = out;
        size_t inLeft = bytes.size(), outLeft = sizeof out;
        return iconv(cd_, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) && errno == EINVAL;
    }

private:
    iconv_t cd_;
};

std::vector<std::string> EveryCode(Iconv& cd, const std::string& prefix) {
    std::vector<std::string> cases;
    for (int a = 0; a < 256; ++a) {
        const std::string one = prefix + static_cast<char>(a);
        cases.push_back(one);
        const bool lead = cd.CutShort(one);
        for (int b = 0; b < 256; ++b) {
            const std::string two = one + static_cast<char>(b);
            cases.push_back(two);
            if (!lead || !cd.CutShort(two)) continue;
            for (int c = 0; c < 256; ++c) cases.push_back(two + static_cast<char>(c));
        }
    }
    return cases;
}

// Texts of several characters, the valid ones among them chosen from `pieces`, with a stray
// byte now and then.
std::vector<std::string> Mixtures(Iconv& cd, const std::vector<std::string>& pieces) {
    std::vector<std::string> valid;
    for (const std::string& p : pieces)
        if (cd.ToUtf8(p)) valid.push_back(p);
    std::mt19937 random(12345);
    std::vector<std::string> cases;
    for (int i = 0; i < 4000 && !valid.empty(); ++i) {
        std::string text;
        const int n = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < n; ++k) {
            if (random() % 10 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += valid[random() % valid.size()];
        }
        cases.push_back(text.substr(0, 255));
    }
    return cases;
}

struct Encoding {
    std::vector<std::string> names;
    std::vector<std::string> cases;  // under its first name
    std::vector<std::string> mixed;  // under every other name as well
};

std::vector<Encoding> Encodings() {
    std::istringstream lines(runtest::Capture("node " + browser::EncodingCheck() + " --names"));
    std::vector<Encoding> encodings;
    for (std::string line; std::getline(lines, line);) {
        Encoding e;
        std::istringstream words(line);
        for (std::string w; words >> w;) e.names.push_back(w);
        if (!e.names.empty()) encodings.push_back(e);
    }
    return encodings;
}

void AppendGroup(std::string& file, const std::string& name, const std::vector<std::string>& cases) {
    file += name + '\0';
    for (int i = 0; i < 4; ++i) file += static_cast<char>(cases.size() >> (8 * i) & 0xFF);
    for (const std::string& c : cases) {
        file += static_cast<char>(c.size());
        file += c;
    }
}

TEST(BrowserEncoding, EveryCodeDecodesAsTheLinuxBuildDecodesIt) {
    std::vector<Encoding> encodings = Encodings();
    ASSERT_GE(encodings.size(), 3u) << "encoding_check.js --names gave no encodings";
    std::string file;
    for (Encoding& e : encodings) {
        const std::string& name = e.names.front();
        for (const std::string& alias : e.names) EXPECT_TRUE(encoding::Known(alias)) << "iconv does not know " << alias;
        Iconv cd(name);
        ASSERT_TRUE(cd.ok()) << name;
        // ISO-2022-JP starts in ASCII; each of its other sets is entered by its escape.
        const std::vector<std::string> prefixes =
            name == "ISO-2022-JP" ? std::vector<std::string>{"", "\x1b$B", "\x1b$@", "\x1b(J", "\x1b$B\x1b(B"}
                                  : std::vector<std::string>{""};
        for (const std::string& prefix : prefixes) {
            std::vector<std::string> codes = EveryCode(cd, prefix);
            e.cases.insert(e.cases.end(), codes.begin(), codes.end());
        }
        std::vector<std::string> pieces(e.cases.begin(), e.cases.begin() + std::min<size_t>(e.cases.size(), 70000));
        if (name == "ISO-2022-JP")
            for (const char* escape : {"\x1b$B", "\x1b$@", "\x1b(J", "\x1b(B", "\x1b(I", "\x1b$A", "\n", " "})
                pieces.push_back(escape);
        e.mixed = Mixtures(cd, pieces);
        e.cases.insert(e.cases.end(), e.mixed.begin(), e.mixed.end());
        // The mixtures under every name too, so that an alias is the same encoding.
        AppendGroup(file, name, e.cases);
        for (size_t i = 1; i < e.names.size(); ++i) AppendGroup(file, e.names[i], e.mixed);
    }

    runtest::TempDir dir;
    runtest::WriteFile(dir / "cases", file);
    ASSERT_EQ(std::system(("node " + browser::EncodingCheck() + " " + dir / "cases" + " " + dir / "results").c_str()),
              0);
    const std::string results = runtest::ReadFile(dir / "results");
    size_t at = 0;
    auto next = [&]() -> std::optional<std::optional<std::string>> {
        if (at >= results.size()) return std::nullopt;
        if (results[at++] == 0) return std::optional<std::string>();
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(results[at++])) << (8 * i);
        at += n;
        return std::optional<std::string>(results.substr(at - n, n));
    };
    for (const Encoding& e : encodings) {
        for (size_t k = 0; k < e.names.size(); ++k) {
            const std::string& name = e.names[k];
            const std::vector<std::string>& cases = k == 0 ? e.cases : e.mixed;
            Iconv cd(name);
            int wrong = 0;
            for (const std::string& c : cases) {
                const auto wasm = next();
                ASSERT_TRUE(wasm) << "encoding_check.js gave fewer results than cases";
                const std::optional<std::string> linux = cd.ToUtf8(c);
                if (*wasm == linux) continue;
                if (++wrong <= 5) {
                    std::string hex;
                    for (unsigned char b : c) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
                    ADD_FAILURE() << name << " " << hex << ": Linux " << (linux ? *linux : "(refused)") << ", wasm "
                                  << (*wasm ? **wasm : "(refused)");
                }
            }
            EXPECT_EQ(wrong, 0) << name << ": cases decoded otherwise than on Linux, of " << cases.size();
        }
    }
    EXPECT_EQ(at, results.size());
}

}  // namespace
