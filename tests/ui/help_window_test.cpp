/*
 * Opens the help window, follows the links of its contents page and checks that each target has a
 * title, a body, the section named in the link and a way back. Links and HasAnchor read the
 * document the browser has loaded, so they must be called after the page is set. The second test
 * checks the mapping from topic to address without a window.
 */
#include "ui/help_window.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace zz {
namespace {

// Lists each address once, in order of first appearance. A link with mixed formatting is split
// into several fragments with the same address, which the contains check folds into one.
QStringList Links(const QTextDocument* doc) {
    QStringList links;
    for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor() && !f.anchorHref().isEmpty() && !links.contains(f.anchorHref()))
                links << f.anchorHref();
        }
    return links;
}

// Looks for the target of a link, a named place in the text, where Links looks for the links
// themselves.
bool HasAnchor(const QTextDocument* doc, const QString& name) {
    for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    return false;
}

TEST(HelpWindow, OpensAtTheContentsAndEveryLinkReachesItsSection) {
    THelpWindow help;
    help.OpenTopic(QStringLiteral("CONTENTS"));
    EXPECT_TRUE(help.isVisible());
    QTextBrowser* view = help.Browser();
    // The address and the title are those of the Japanese pages; the English ones lie under
    // /help/en/, so Japanese has to be the language in use.
    EXPECT_EQ(view->source(), QUrl(QStringLiteral("qrc:/help/contents.html")));
    EXPECT_EQ(view->documentTitle(), QStringLiteral("クインタ盤 ヘルプ 目次"));

    const QStringList links = Links(view->document());
    const QStringList expected = {"play.html",      "play.html#xstart", "play.html#choose",
                                  "play.html#drop", "play.html#back",   "play.html#mirror",
                                  "buttons.html",   "shapes.html",      "answers.html",
                                  "analysis.html",  "files.html"};
    // Compares order as well as content: moving an entry on the contents page fails here.
    EXPECT_EQ(links, expected);
    for (const QString& link : links) {
        // The last round left another page open, and a relative link is resolved against the
        // current one. From contents.html, "play.html#xstart" becomes qrc:/help/play.html#xstart,
        // with the path /help/play.html and the fragment xstart.
        help.OpenTopic(QStringLiteral("CONTENTS"));
        const QUrl target = view->source().resolved(QUrl(link));
        view->setSource(target);
        EXPECT_EQ(view->source().path(), target.path()) << link.toStdString();
        EXPECT_FALSE(view->documentTitle().isEmpty()) << link.toStdString();
        EXPECT_GT(view->toPlainText().size(), 100) << link.toStdString();
        if (!target.fragment().isEmpty()) {
            EXPECT_TRUE(HasAnchor(view->document(), target.fragment())) << link.toStdString();
        }
        // Every page leads back to the contents.
        EXPECT_TRUE(Links(view->document()).contains(QStringLiteral("contents.html")))
            << link.toStdString();
    }
}

TEST(HelpWindow, AnUnknownTopicOpensTheContents) {
    EXPECT_EQ(THelpWindow::TopicUrl(QStringLiteral("NOSUCH")),
              QUrl(QStringLiteral("qrc:/help/contents.html")));
    EXPECT_EQ(THelpWindow::TopicUrl(QStringLiteral("../../etc/passwd")),
              QUrl(QStringLiteral("qrc:/help/contents.html")));
    // A known topic must get its own page; without this, a TopicUrl that answered contents.html to
    // everything would pass.
    EXPECT_EQ(THelpWindow::TopicUrl(QStringLiteral("play")),
              QUrl(QStringLiteral("qrc:/help/play.html")));
}

} // namespace
} // namespace zz
