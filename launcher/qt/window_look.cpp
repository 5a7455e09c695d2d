/*
 * Gives the launcher's windows their face, their readable caption colours and their icon.
 * `DesignFont` lists the design's families at a fixed pixel size. `ReadableOn` measures contrast
 * through linear-light luminance and mixes a colour toward white or black until it reaches 4.5:1,
 * and `SetTextColour` applies the result against the widget's window background. `AppIcon` paints
 * the same drawing at each standard size.
 */
#include "window_look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <cmath>

#include "main_window_design.h"
#include "qt_text.h"

namespace {

// Undoes the sRGB gamma of one 0–1 channel; for example, 0.5 becomes ((0.555) / 1.055)^2.4 ≈
// 0.214.
double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& c) {
    QColor rgb = c.toRgb();
    // The weights add up to 1, so white has a luminance of 1 and black of 0.
    return 0.2126 * Channel(rgb.redF()) + 0.7152 * Channel(rgb.greenF()) + 0.0722 * Channel(rgb.blueF());
}

constexpr double kReadable = 4.5;

// Straight per-channel blending: t = 0 gives `a`, t = 1 gives `b`.
QColor Mix(const QColor& a, const QColor& b, double t) {
    QColor x = a.toRgb(), y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t),
                            float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t));
}

}  // namespace

QFont DesignFont() {
    namespace design = launcher::main_window;
    QStringList families;
    for (std::string_view family : design::kFontFamilies) families << Q(family);
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(design::kFontPixels);
    return f;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    // The lighter colour goes on top, so the order of the arguments does not matter; white on
    // black gives 1.05 / 0.05 = 21.
    return (la + 0.05) / (lb + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
    // Pure blue has a luminance of 0.0722: on white, 1.05 / 0.1222 ≈ 8.6 keeps it, while on black,
    // 0.1222 / 0.05 ≈ 2.4 sends it toward white.
    if (ContrastRatio(wanted, background) >= kReadable) return wanted;
    // Move toward white or black, whichever contrasts more with the background, just as far as
    // needed: the colour keeps as much of its hue as it can.
    QColor end = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                              : QColor(Qt::black);
    // `hi` only ever takes a mix that passes, and 20 halvings leave the blend within about one
    // millionth of the least that is needed; if even the endpoint fails, `hi` stays 1 and the
    // endpoint itself comes back.
    double lo = 0, hi = 1;
    for (int i = 0; i < 20; ++i) {
        double mid = (lo + hi) / 2;
        (ContrastRatio(Mix(wanted, end, mid), background) >= kReadable ? hi : lo) = mid;
    }
    return Mix(wanted, end, hi);
}

void SetTextColour(QWidget* widget, const QColor& wanted) {
    QPalette p = widget->palette();
    QWidget* window = widget->window();
    // Falls back to the widget's own palette when it has no window.
    QColor background = (window ? window->palette() : p).color(QPalette::Window);
    p.setColor(QPalette::WindowText, ReadableOn(wanted, background));
    widget->setPalette(p);
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Every coordinate below is on the 64-unit grid, so at size 16 each unit is a quarter of a
        // pixel.
        p.scale(size / 64.0, size / 64.0);  // drawn on the 64-unit grid of the desktop icon
        p.setPen(QPen(QColor(0x2c, 0x3e, 0x50), 2.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 16, 38, 45), 2.5, 2.5);
        p.setPen(QPen(QColor(0x7f, 0x8c, 0x8d), 2));
        for (int y : {25, 32, 39, 46}) p.drawLine(QLineF(11, y, 39, y));
        p.drawLine(QLineF(11, 53, 28, 53));
        p.setPen(QPen(QColor(0x7f, 0x8c, 0x8d), 1.5));
        p.drawLine(QLineF(21, 25, 21, 53));
        QPen mast(QColor(0xc0, 0x39, 0x2b), 2.5);
        mast.setCapStyle(Qt::RoundCap);
        p.setPen(mast);
        p.drawLine(QLineF(52, 42, 52, 15));
        p.drawLine(QLineF(46, 42, 58, 42));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc0, 0x39, 0x2b));
        p.drawEllipse(QPointF(52, 13), 2.8, 2.8);
        p.setBrush(Qt::NoBrush);
        QPen wave(QColor(0xe6, 0x7e, 0x22), 2);
        wave.setCapStyle(Qt::RoundCap);
        p.setPen(wave);
        // Two pairs of arcs around the mast's top, the outer one fainter.
        p.drawArc(QRectF(46, 7, 12, 12), 135 * 16, 90 * 16);
        p.drawArc(QRectF(46, 7, 12, 12), -45 * 16, 90 * 16);
        p.setOpacity(0.7);
        p.drawArc(QRectF(41, 2, 22, 22), 135 * 16, 90 * 16);
        p.drawArc(QRectF(41, 2, 22, 22), -45 * 16, 90 * 16);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
