#include "ui/texts.h"

#include <QList>

#include <cstring>
#include <pwd.h>

#include "platform/sjis.h"

namespace zz {

QString FromSjisQ(std::string_view sjis) {
    return QString::fromStdString(FromSjis(sjis));
}
std::string ToSjisQ(const QString& text) {
    return ToSjis(text.toStdString());
}

QString CharactersWithoutSjis(const QString& text) {
    QString missing;
    const QList<uint> codePoints = text.toUcs4();
    for (const uint point : codePoints) {
        const char32_t c = point;
        const QString one = QString::fromUcs4(&c, 1);
        // The codec writes '?' for a character it cannot hold.
        if (c != U'?' && ToSjisQ(one) == "?" && !missing.contains(one)) missing += one;
    }
    return missing;
}

QString FileProblemText(const TFileError& error) {
    switch (error.Problem) {
    case TFileProblem::None:
        return QString();
    case TFileProblem::Missing:
        return QStringLiteral("ファイルかフォルダが見つかりません");
    case TFileProblem::NotAFile:
        return QStringLiteral("普通のファイルではありません");
    case TFileProblem::NoPermission:
        return QStringLiteral("ファイルに書き込む許可がありません");
    case TFileProblem::FolderLocked:
        return QStringLiteral("フォルダに新しいファイルを作る許可がありません");
    case TFileProblem::OtherOwner: {
        const passwd* user = ::getpwuid(error.Owner);
        const QString name = user ? QString::fromLocal8Bit(user->pw_name)
                                  : QStringLiteral("uid %1").arg(error.Owner);
        return QStringLiteral("ファイルの持ち主が別のユーザー（%1）です").arg(name);
    }
    case TFileProblem::DiskFull:
        return QStringLiteral("ディスクに空きがありません");
    case TFileProblem::TooLarge:
        return QStringLiteral("ファイルの大きさの上限を超えます");
    case TFileProblem::ReadOnlyDisk:
        return QStringLiteral("読み出し専用のディスクです");
    case TFileProblem::Other:
        break;
    }
    return QStringLiteral("エラー %1（%2）")
        .arg(error.Errno)
        .arg(QString::fromLocal8Bit(std::strerror(error.Errno)));
}

} // namespace zz
