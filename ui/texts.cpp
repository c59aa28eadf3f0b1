#include "ui/texts.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <pwd.h>

#include "core/jokes.h"
#include "platform/sjis.h"
#include "ui/app_setup.h"

#include <QCoreApplication>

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

namespace {

QString Remark(std::string_view source, const std::string& sjis) {
    if (ChosenLanguage() == TLanguage::Japanese) return FromSjisQ(sjis);
    return QCoreApplication::translate("zz::Jokes", std::string(source).c_str());
}

} // namespace

std::string FillInBytes(const QString& pattern, std::initializer_list<std::string_view> values) {
    const std::string text = pattern.toStdString();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString PlayRemark(TPlatformServices& services) {
    const int n = PickPlayMessageIndex(services);
    return Remark(PlayMessageSource(n), PlayMessage(n));
}
QString DoneRemark(TPlatformServices& services) {
    const int n = PickDoneMessageIndex(services);
    return Remark(DoneMessageSource(n), DoneMessage(n));
}

QString FileProblemText(const TFileError& error) {
    switch (error.Problem) {
    case TFileProblem::None:
        return QString();
    case TFileProblem::Missing:
        return QCoreApplication::translate("zz::Texts", "ファイルかフォルダが見つかりません");
    case TFileProblem::NotAFile:
        return QCoreApplication::translate("zz::Texts", "普通のファイルではありません");
    case TFileProblem::NoPermission:
        return QCoreApplication::translate("zz::Texts", "ファイルに書き込む許可がありません");
    case TFileProblem::FolderLocked:
        return QCoreApplication::translate("zz::Texts",
                                           "フォルダに新しいファイルを作る許可がありません");
    case TFileProblem::OtherOwner: {
        const passwd* user = ::getpwuid(error.Owner);
        const QString name = user ? QString::fromLocal8Bit(user->pw_name)
                                  : QStringLiteral("uid %1").arg(error.Owner);
        return QCoreApplication::translate("zz::Texts", "ファイルの持ち主が別のユーザー（%1）です")
            .arg(name);
    }
    case TFileProblem::DiskFull:
        return QCoreApplication::translate("zz::Texts", "ディスクに空きがありません");
    case TFileProblem::TooLarge:
        return QCoreApplication::translate("zz::Texts", "ファイルの大きさの上限を超えます");
    case TFileProblem::ReadOnlyDisk:
        return QCoreApplication::translate("zz::Texts", "読み出し専用のディスクです");
    case TFileProblem::InUse:
        return QCoreApplication::translate("zz::Texts", "ファイルを別のプログラムが使用中です");
    case TFileProblem::Oversized:
        return QCoreApplication::translate("zz::Texts", "ファイルが大きすぎます（壊れています）");
    case TFileProblem::AttributesNotKept:
        return QCoreApplication::translate(
                   "zz::Texts", "ファイルのアクセス権（ACL）や拡張属性を引き継げません（%1）")
            .arg(QString::fromLocal8Bit(std::strerror(error.Errno)));
    case TFileProblem::Other:
        break;
    }
    // The other errors a player can meet, in the player's language rather
    // than the system's.
    switch (error.Errno) {
    case ELOOP:
        return QCoreApplication::translate("zz::Texts", "シンボリックリンクが循環しています");
    case ENAMETOOLONG:
        return QCoreApplication::translate("zz::Texts", "ファイル名かフォルダのパスが長すぎます");
    case EIO:
        return QCoreApplication::translate(
            "zz::Texts", "ディスクの読み書きでエラーが起きました（入出力エラー）");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("zz::Texts", "開いているファイルが多すぎます");
    case ETXTBSY:
        return QCoreApplication::translate("zz::Texts", "ファイルは実行中のプログラムです");
    case ESTALE:
        return QCoreApplication::translate("zz::Texts",
                                           "ネットワーク上のファイルに届かなくなりました");
    default:
        break;
    }
    return QCoreApplication::translate("zz::Texts", "エラー %1（%2）")
        .arg(error.Errno)
        .arg(QString::fromLocal8Bit(std::strerror(error.Errno)));
}

} // namespace zz
