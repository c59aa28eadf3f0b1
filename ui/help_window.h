#pragma once
// The help window: the game's own help pages, shown in a browser window that
// opens at a topic and follows the links between the pages.
#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace zz {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the window at a topic ("CONTENTS" and the page names); an unknown
    // topic opens the contents.
    void OpenTopic(const QString& topic);
    QTextBrowser* Browser() const { return View; }

    static QUrl TopicUrl(const QString& topic);

private:
    QTextBrowser* View;
    QToolButton* ContentsButton;
    QToolButton* BackButton;
};

} // namespace zz
