#include "ui/app_setup.h"

#include "draw/pictures.h"
#include "ui/language.h"
#include "ui/window_scale.h"
#include "zz_version.h"

#include <QApplication>
#include <QIconEngine>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace zz {
namespace {

TLanguage Chosen = TLanguage::Japanese;

// A standard icon of a style, asked of it the first time the icon is drawn
// or measured, not when the icon is made.
class TDeferredStandardIcon : public QIconEngine {
public:
    TDeferredStandardIcon(QStyle* style, QStyle::StandardPixmap pixmap, const QWidget* widget)
        : Style(style), Pixmap(pixmap), Widget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Answered without asking: the styles' standard icons are never empty.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zz.deferred"); }
    QIconEngine* clone() const override { return new TDeferredStandardIcon(*this); }

private:
    const QIcon& Icon() {
        if (!Made) {
            Made = true;
            if (Style) Real = Style->standardIcon(Pixmap, nullptr, Widget);
        }
        return Real;
    }

    QPointer<QStyle> Style;
    QStyle::StandardPixmap Pixmap;
    QPointer<QWidget> Widget; // only asked about, never changed
    bool Made = false;
    QIcon Real;
};

// The desktop's style, except that a menu bar's extension button (shown only
// when the bar's entries do not fit) gets its icon when the button is first
// drawn: a menu bar asks for that icon when it is made, and reading the icon's
// file loads every image format plugin and their libraries, before the main
// window is on the screen. And a dialog's default button that has the
// keyboard's focus (Tab brought it there) shows a dotted frame inside: the
// desktop's style may draw a default button the same with or without the
// focus, and then the focus would be nowhere to be seen.
class TAppStyle : public QProxyStyle {
public:
    explicit TAppStyle(QStyle* desktop) : QProxyStyle(desktop) {}
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (pixmap == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new TDeferredStandardIcon(baseStyle(), pixmap, widget));
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const State focused = State_HasFocus | State_KeyboardFocusChange;
        if (element != CE_PushButton || !button || (option->state & focused) != focused ||
            !(button->features & QStyleOptionButton::DefaultButton))
            return;
        // Inside the button's frame, clear of its text, at the window's zoom.
        const int k = widget ? WindowScale(*widget) : 1;
        const int inset = 3 * k;
        painter->save();
        QPen dots(option->palette.color(QPalette::ButtonText), k, Qt::DotLine);
        painter->setPen(dots);
        painter->setBrush(Qt::NoBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawRect(option->rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }
};

} // namespace

QString DesktopStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* own = dynamic_cast<const TAppStyle*>(style)) style = own->baseStyle();
    return style->name();
}

QString AppTitle() {
    return QCoreApplication::translate("zz::App", "クインタ盤 ZOZID32.EXE");
}

TLanguage ChosenLanguage() {
    return Chosen;
}

void SetupApplication(QApplication& app, TLanguage language) {
    app.setApplicationName(QStringLiteral("zozid32"));
    app.setApplicationVersion(QStringLiteral(ZZ_VERSION));
    // Docks match the running window to the installed desktop entry by this
    // name (and, on X11, by the window class "zozid32", its StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral(ZZ_APP_ID));
    // The windows name the faces of the original desktop; here they resolve to
    // an installed Mincho face, so Latin letters and digits stay Mincho too.
    RegisterFontSubstitutions();
    if (!dynamic_cast<TAppStyle*>(QApplication::style()))
        QApplication::setStyle(new TAppStyle(QApplication::style()));
    app.setWindowIcon(ProgramWindowIcon()); // the dialogs and viewers take it too
    UseLanguage(app, language);
}

void UseLanguage(QApplication& app, TLanguage language) {
    Chosen = language;
    // The pictures' words (the panel's caption) follow from the next window on.
    SetPicturesLanguage(language);
    QLocale::setDefault(language == TLanguage::English
                            ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(QLocale::Japanese, QLocale::Japan));
    RemoveTranslations(app);
    InstallTranslations(app, language);
}

} // namespace zz
