// One typical document from start to exit: three pages, 120 rows of labels, values, unit rows,
// four-column rows and frames, saved to the path given (default pdf_bench.pdf).
#include <string>

#include "pdf.h"

using pelmora::Count;
using pelmora::kBlack;
using pelmora::kRed;
using pelmora::Pdf;
using pelmora::SplitText;

int main(int argc, char** argv) {
    Pdf pdf(argc > 1 ? argv[1] : "pdf_bench.pdf", "/home/ham/Documents/申請/shinsei_20240305_JA1ABC.zip");
    pdf.PrintHeader();
    Count cnt;
    for (int row = 0; row < 120; ++row) {
        if (row > 0 && row % 40 == 0) {
            pdf.NewPage();
            cnt.Set(0);
        }
        // Forty rows a page: the title row 0, then rows 1 to 39.
        const int r = row % 40 == 0 ? cnt.Get() : cnt.Inc();
        const std::string n = std::to_string(row);
        switch (row % 5) {
        case 0: pdf.PrintText0(r, "アマチュア無線局の無線設備の工事設計書 " + n); break;
        case 1:
            pdf.PrintText1(r, "申請者の氏名", "𠮷野　太郎 " + n, true, true, true, row % 3 ? kBlack : kRed);
            pdf.DrowVerticalLine1(r, 1);
            break;
        case 2:
            pdf.PrintText2(r, "第" + n + "送信機", row % 2 ? "増設" : "", "001KN" + n, true, true);
            pdf.DrowVerticalLine2(r);
            break;
        case 3: pdf.PrintText3(r, "電波の型式", "A1A,J3E,F3E", "周波数", "7MHz,14MHz,144MHz", false, true); break;
        default:
            for (const auto& line : SplitText("1.9M,3.5M,3.8M,7M,10M,14M,18M,21M,24M,28M,50M,144M", 300))
                pdf.PrintText1(r, "周波数帯", line);
            pdf.PrintText4(r, "CI-7300", "メモ " + n);
            break;
        }
    }
    pdf.Finalize();
}
