#include "ui/status_line.h"

#include "core/game_clock.h"
#include "ui/app_setup.h"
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
}

QString NextStepText(const TPuzzleState& s, TPlayMode mode) {
    if (mode != TPlayMode::ChooseX && s.PlacedCount >= kPaletteCount)
        return QStringLiteral("完成！");
    switch (mode) {
    case TPlayMode::ChooseX:
        return QStringLiteral("＊からＸの位置をクリック");
    case TPlayMode::ChoosePiece:
        return QStringLiteral("駒を選んでください");
    case TPlayMode::PieceChosen:
        return QStringLiteral("向きを選んでください");
    case TPlayMode::OrientChosen:
        return QStringLiteral("置く位置をクリック");
    case TPlayMode::Dragging:
        return QStringLiteral("置く位置をクリック（右で取消）");
    }
    return QString();
}

QString CompletionsText(const TCountShown& count) {
    switch (count.Kind) {
    case TCountShown::TKind::Counting:
        return QStringLiteral("残りの解: …");
    case TCountShown::TKind::Known:
        if (count.Completions <= 0) return QStringLiteral("この配置では完成できません");
        if (count.WithoutMirror > 0 && count.WithoutMirror != count.Completions)
            return QStringLiteral("残りの解: ") + QString::number(count.Completions) +
                   QStringLiteral("（鏡像を除き ") + QString::number(count.WithoutMirror) +
                   QStringLiteral("）");
        return QStringLiteral("残りの解: ") + QString::number(count.Completions);
    case TCountShown::TKind::None:
        break;
    }
    return QString();
}

QString StatusText(const TStatusFigures& f) {
    const QString gap = QStringLiteral("　");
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
        add(QStringLiteral("ヒント ") + QString::number(f.Hints));
        add(QStringLiteral("時間 ") + QString::fromStdString(ClockText(*f.ClockMs)));
    }
    return text;
}

QString CompletionText(std::int64_t ms, int hints, std::optional<std::int64_t> bestMs,
                       bool newBest) {
    QString text = QStringLiteral("時間 ") + QString::fromStdString(ClockText(ms));
    if (hints > 0)
        text += QStringLiteral("（ヒント ") + QString::number(hints) + QStringLiteral("）");
    if (newBest)
        text += QStringLiteral("　新記録！");
    else if (bestMs)
        text += QStringLiteral("　最高 ") + QString::fromStdString(ClockText(*bestMs));
    return text;
}

QString AnalysisText(std::int64_t found, std::int64_t saved) {
    return QStringLiteral("解析: 完成 ") + QString::number(found) + QStringLiteral(" 通り、保存 ") +
           QString::number(saved) + QStringLiteral(" 件");
}

} // namespace zz
