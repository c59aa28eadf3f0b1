#include "ui/help_window.h"

#include "ui/app_setup.h"

#include <QFile>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace zz {

QUrl THelpWindow::TopicUrl(const QString& topic) {
    const QString page = topic.compare(QStringLiteral("CONTENTS"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("contents")
                             : topic.toLower();
    // The English pages are copies of the Japanese ones under help/en.
    const QString folder = ChosenLanguage() == TLanguage::English ? QStringLiteral(":/help/en/")
                                                                  : QStringLiteral(":/help/");
    const QString path = folder + page + QStringLiteral(".html");
    return QUrl(QStringLiteral("qrc") +
                (QFile::exists(path) ? path : folder + QStringLiteral("contents.html")));
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("クインタ盤 ヘルプ"));
    resize(620, 560);

    ContentsButton = new QToolButton(this);
    ContentsButton->setObjectName(QStringLiteral("HelpContents"));
    ContentsButton->setText(tr("目次(&C)"));
    BackButton = new QToolButton(this);
    BackButton->setObjectName(QStringLiteral("HelpBack"));
    BackButton->setText(tr("戻る(&B)"));
    BackButton->setEnabled(false);
    for (QToolButton* b : {ContentsButton, BackButton}) b->setFont(MinchoFont(15));

    View = new QTextBrowser(this);
    View->setObjectName(QStringLiteral("HelpBrowser"));
    View->setOpenExternalLinks(false);
    View->setSearchPaths({QStringLiteral(":/help")});
    QFile css(QStringLiteral(":/help/style.css"));
    if (css.open(QIODevice::ReadOnly))
        View->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContentsButton);
    buttons->addWidget(BackButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(View);

    connect(ContentsButton, &QToolButton::clicked, this,
            [this] { View->setSource(TopicUrl(QStringLiteral("CONTENTS"))); });
    connect(BackButton, &QToolButton::clicked, View, &QTextBrowser::backward);
    connect(View, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);

    // Escape closes the window when it has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("HelpEscape"));
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void THelpWindow::OpenTopic(const QString& topic) {
    View->setSource(TopicUrl(topic));
    show();
    raise();
    activateWindow();
}

} // namespace zz
