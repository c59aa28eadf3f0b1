#include "ui/status_line.h"

#include "core/game_clock.h"
#include "ui/app_setup.h"

namespace zz {

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setFont(MinchoFont(15));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(4);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

QString NextStepText(const TPuzzleState& s, TPlayMode mode) {
    if (mode != TPlayMode::ChooseX && s.PlacedCount >= kPaletteCount)
        return TStatusLine::tr("完成！");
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
        return count.Completions > 0 ? TStatusLine::tr("残りの解: %1").arg(count.Completions)
                                     : TStatusLine::tr("この配置では完成できません");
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
    if (hints > 0) text += TStatusLine::tr("（ヒント %1）").arg(hints);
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
