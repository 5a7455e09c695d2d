#pragma once
// How the launcher's windows look beyond their layout: the face, the coloured captions, kept
// readable on a dark desktop palette, and the program's icon.
#include <QColor>
#include <QFont>
#include <QIcon>

class QWidget;

// The design's face (main_window::kFontFamilies) at its size, a sans-serif past the list.
QFont DesignFont();

// The contrast ratio of two colours as accessibility guidelines define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
// `wanted` where it has a contrast of at least 4.5:1 on `background`; otherwise the nearest
// colour of the same hue that has, lighter on a dark background and darker on a light one.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// The caption colours: blue for labels, maroon for the version line.
inline const QColor kLabelBlue{0, 0, 255};
inline const QColor kVersionMaroon{0x80, 0, 0};

// Sets the widget's text colour to `wanted`, made readable on its window background.
void SetTextColour(QWidget* widget, const QColor& wanted);

// The program's icon: a form page with ruled rows and a mast sending from its corner, drawn for
// each size so that no image plugin is needed.
QIcon AppIcon();
