#include "ui/status_line.h"

#include "core/game_clock.h"
#include "ui/app_setup.h"
#include "ui/text_fit.h"
#include "ui/window_scale.h"

#include <QFontMetrics>

namespace zz {

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setFont(MinchoFont(kFontPixels));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(4);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void TStatusLine::Show(const TStatusFigures& figures) {
    const QString text = StatusText(figures);
    // A line too long for its place (a long step, both counts, hours on the
    // clock) is drawn a pixel size smaller at a time until it fits whole;
    // every other line keeps the 15-pixel face.
    // At the window's zoom, whose factor scales the face.
    const int k = WindowScale(*this);
    QFont face = MinchoFont(kFontPixels * k);
    const int room = contentsRect().width() - indent();
    for (int pixels = kFontPixels; pixels > kSmallestPixels; --pixels) {
        face.setPixelSize(pixels * k);
        if (QFontMetrics(face).horizontalAdvance(text) <= room) break;
    }
    if (face != font()) setFont(face);
    setText(text);
    TipWhenCut(*this);
}

QString NextStepText(const TPuzzleState& s, TPlayMode mode) {
    if (mode != TPlayMode::ChooseX && GameComplete(s)) return TStatusLine::tr("完成！");
    switch (mode) {
    case TPlayMode::ChooseX:
        return TStatusLine::tr("＊からＸの位置をクリック");
    case TPlayMode::ChoosePiece:
        return TStatusLine::tr("駒を選んでください");
    case TPlayMode::PieceChosen:
        return TStatusLine::tr("向きを選んでください");
    case TPlayMode::OrientChosen:
        return TStatusLine::tr("置く位置をクリック");
    case TPlayMode::Dragging:
        return TStatusLine::tr("置く位置をクリック（右で取消）");
    }
    return QString();
}

QString CompletionsText(const TCountShown& count) {
    switch (count.Kind) {
    case TCountShown::TKind::Counting:
        return TStatusLine::tr("残りの解: …");
    case TCountShown::TKind::Known:
        if (count.Completions <= 0) return TStatusLine::tr("この配置では完成できません");
        if (count.WithoutMirror > 0 && count.WithoutMirror != count.Completions)
            return TStatusLine::tr("残りの解: %1（鏡像を除き %2）")
                .arg(count.Completions)
                .arg(count.WithoutMirror);
        return TStatusLine::tr("残りの解: %1").arg(count.Completions);
    case TCountShown::TKind::None:
        break;
    }
    return QString();
}

QString StatusText(const TStatusFigures& f) {
    const QString gap = TStatusLine::tr("　", "the gap between the parts of the status line");
    QString text = f.NextStep;
    const auto add = [&](const QString& part) {
        if (part.isEmpty()) return;
        if (!text.isEmpty()) text += gap;
        text += part;
    };
    if (!f.Extra.isEmpty()) {
        add(f.Extra);
        return text;
    }
    add(f.Completions);
    if (f.ClockMs) {
        add(TStatusLine::tr("ヒント %1").arg(f.Hints));
        add(TStatusLine::tr("時間 %1").arg(QString::fromStdString(ClockText(*f.ClockMs))));
    }
    return text;
}

QString CompletionText(std::int64_t ms, int hints, std::optional<std::int64_t> bestMs,
                       bool newBest) {
    QString text = TStatusLine::tr("時間 %1").arg(QString::fromStdString(ClockText(ms)));
    // A game solved with hints is marked as helped; its best is of its own kind.
    if (hints > 0) text += TStatusLine::tr("（補助あり・ヒント %n）", nullptr, hints);
    if (newBest)
        text += TStatusLine::tr("　新記録！");
    else if (bestMs)
        text += TStatusLine::tr("　最高 %1").arg(QString::fromStdString(ClockText(*bestMs)));
    return text;
}

QString AnalysisText(std::int64_t found, std::int64_t saved) {
    return TStatusLine::tr("解析: 完成 %1 通り、保存 %2 件").arg(found).arg(saved);
}

} // namespace zz
