/*
 * Checks that stored font names resolve to installed Japanese fonts. The mincho one must be fixed
 * pitch, with kana, kanji and the full-width blank twice as wide as a Latin column. Each font test
 * skips when none of its listed families is installed. A last test checks that QtPlatform turns
 * input modes into input method hints on the control found by object name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include "ui/fonts.h"
#include "ui/qt_platform.h"

namespace kep {
namespace {

TEST(Fonts, StoredMinchoNameIsAFixedPitchFontWithDoubleWidthKanji) {
    // family() gives back the name that was asked for, while QFontInfo reports the family actually
    // chosen, which is what the skip test uses.
    const QFont font = FontFor({QStringLiteral("ＭＳ 明朝"), 12});
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ 明朝"));  // the stored name is kept
    const QString family = QFontInfo(font).family();
    const QStringList fixed = {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
                               QStringLiteral("IPAGothic"),
                               QStringLiteral("Noto Sans Mono CJK JP")};
    if (!fixed.contains(family))
        GTEST_SKIP() << "no fixed-pitch Japanese font installed (got " << family.toStdString()
                     << "); install fonts-ipafont-mincho";
    const QFontMetrics m(font);
    // The advance of 'a' sets one column; 'W' and the blank must match it for the font to be fixed
    // pitch.
    const int column = m.horizontalAdvance(QLatin1Char('a'));
    EXPECT_EQ(m.horizontalAdvance(QLatin1Char('W')), column);
    EXPECT_EQ(m.horizontalAdvance(QLatin1Char(' ')), column);
    for (const QString& wide :
         {QStringLiteral("あ"), QStringLiteral("植"), QStringLiteral("ア"), QStringLiteral("　")}) {
        EXPECT_EQ(m.horizontalAdvance(wide), 2 * column) << wide.toStdString();
    }
    // Byte-padded report text stands in columns: 6 bytes of kanji, 6 of letters.
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("植生調")),
              m.horizontalAdvance(QStringLiteral("abcdef")));
}

TEST(Fonts, StoredGothicNameFindsAJapaneseFont) {
    const QString family = QFontInfo(FontFor({QStringLiteral("ＭＳ Ｐゴシック"), 9})).family();
    const QStringList japanese = {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                  QStringLiteral("Noto Sans CJK JP")};
    if (!japanese.contains(family)) GTEST_SKIP() << "no Japanese gothic font installed";
    SUCCEED() << family.toStdString();
}

// Off adds ImhLatinOnly and keeps the hint set before; Hiragana and Katakana remove it again. The
// last mode set is also stored in the control's "kepInputMode" property, and an unknown control
// name changes nothing.
TEST(QtPlatform, InputModesBecomeHintsOnTheNamedControl) {
    QMainWindow window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Edit3"));
    edit->setInputMethodHints(Qt::ImhNoAutoUppercase);
    QtPlatform platform;
    platform.SetWindow(&window);
    platform.SetInputMode(QStringLiteral("Edit3"), InputMode::Off);
    EXPECT_TRUE(edit->inputMethodHints() & Qt::ImhLatinOnly);
    EXPECT_TRUE(edit->inputMethodHints() & Qt::ImhNoAutoUppercase);
    for (InputMode mode : {InputMode::Hiragana, InputMode::Katakana}) {
        platform.SetInputMode(QStringLiteral("Edit3"), mode);
        EXPECT_FALSE(edit->inputMethodHints() & Qt::ImhLatinOnly);
        EXPECT_TRUE(edit->inputMethodHints() & Qt::ImhNoAutoUppercase);
    }
    EXPECT_EQ(edit->property("kepInputMode").toString(), QStringLiteral("katakana"));
    platform.SetInputMode(QStringLiteral("NoSuchControl"), InputMode::Off);  // nothing happens
}

}  // namespace
}  // namespace kep
