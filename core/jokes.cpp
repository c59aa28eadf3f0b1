#include "core/jokes.h"

#include "core/language.h"
#include "platform/sjis.h"

#include <array>

namespace zz {
namespace {

// Spaces inside a text are full-width and belong to it.
constexpr std::array<std::string_view, kPlayMessageCount> kPlay = {
    QT_TRANSLATE_NOOP("zz::Jokes", "ん．．．"), // 1
    QT_TRANSLATE_NOOP("zz::Jokes", "おっとどっこい"),
    QT_TRANSLATE_NOOP("zz::Jokes", "早くするんだ！！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "間違ってるんじゃない？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "神は我を見捨てた．．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ち・ちがうーぅ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "う・うしろを見ろ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "金くれ・女よこせ・男いらん"),
    QT_TRANSLATE_NOOP("zz::Jokes", "や・や・やっぱり"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あなたはだんだん眠くなる"), // 10
    QT_TRANSLATE_NOOP("zz::Jokes", "城はある。だが道がないのだ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "もうちょっとガンバリやー！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "鼻から牛乳！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "なんでそうなるの？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "わかっちゃいるけど"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ウーッ　ウーッ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "シーシュポスの神話"),
    QT_TRANSLATE_NOOP("zz::Jokes", "カムイ伝"),
    QT_TRANSLATE_NOOP("zz::Jokes", "バッハ　フーガの技法"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ビートルズ　アビイ・ロード"), // 20
    QT_TRANSLATE_NOOP("zz::Jokes", "漱石　吾輩は猫である"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ピカソ　ゲルニカ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ベートーヴェン　第九"),
    QT_TRANSLATE_NOOP("zz::Jokes", "アインシュタインの舌"),
    QT_TRANSLATE_NOOP("zz::Jokes", "カント　純粋理性批判"),
    QT_TRANSLATE_NOOP("zz::Jokes", "エッシャー　無限の階段"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ガロア　決闘前夜の手紙"),
    QT_TRANSLATE_NOOP("zz::Jokes", "コルトレーン　至上の愛"),
    QT_TRANSLATE_NOOP("zz::Jokes", "宮沢賢治　銀河鉄道の夜"),
    QT_TRANSLATE_NOOP("zz::Jokes", "パスカル　考える葦"), // 30
    QT_TRANSLATE_NOOP("zz::Jokes", "四畳半のおいどん"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ツァラトストラかく語りき"),
    QT_TRANSLATE_NOOP("zz::Jokes", "悩みのないやつ程病んでいる"),
    QT_TRANSLATE_NOOP("zz::Jokes", "寂しい　それがどうした"),
    QT_TRANSLATE_NOOP("zz::Jokes", "もう嫌になった？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "好きだといって"),
    QT_TRANSLATE_NOOP("zz::Jokes", "答えは手のひらに"),
    QT_TRANSLATE_NOOP("zz::Jokes", "早く寝たら"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あれあれ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "始めに言葉ありき"), // 40
    QT_TRANSLATE_NOOP("zz::Jokes", "むちゃを言うな！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "それはできませんよー"),
    QT_TRANSLATE_NOOP("zz::Jokes", "へっへっへ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "なんじゃ　それ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ラーメン食べたくない？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "アホか？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "絶対出来る"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ガンバレ　　わてがついとる"),
    QT_TRANSLATE_NOOP("zz::Jokes", "うんこしたい"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ドストエフスキー　罪と罰"), // 50
    QT_TRANSLATE_NOOP("zz::Jokes", "ええ感じやなー"),
    QT_TRANSLATE_NOOP("zz::Jokes", "いてもたろか"),
    QT_TRANSLATE_NOOP("zz::Jokes", "かもめはかもめ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "遠くから何かがやってくる"),
    QT_TRANSLATE_NOOP("zz::Jokes", "じゃかましいー！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あの人でけた言うとったでー"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ここはじっと考える"),
    QT_TRANSLATE_NOOP("zz::Jokes", "パチパチパチ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "うわーっ！　そんな"),
    QT_TRANSLATE_NOOP("zz::Jokes", "いとおかし"), // 60
    QT_TRANSLATE_NOOP("zz::Jokes", "腹がへった！！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "なかなか、いいセンスや！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ふむふむ　ええせんいってる"),
    QT_TRANSLATE_NOOP("zz::Jokes", "どひゃーーーぁ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "歩く猥褻物．．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "風と共に去りぬ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "月山"),
    QT_TRANSLATE_NOOP("zz::Jokes", "現象学を知ってるかい？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "しんだる"),
    QT_TRANSLATE_NOOP("zz::Jokes", "バカは時たまそう置くのや！"), // 70
    QT_TRANSLATE_NOOP("zz::Jokes", "まだか？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ううぅ．．．ぶざま"),
    QT_TRANSLATE_NOOP("zz::Jokes", "本格的パズルの神髄．．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "わちゃちゃ．．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ニューロンの構築が．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "暗黒物質　　時空の歪み"),
    QT_TRANSLATE_NOOP("zz::Jokes", "このーータコ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "げげぇぇーー！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "多分あんたは出来ない．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "おたくはおたくでなくっちゃ"), // 80
    QT_TRANSLATE_NOOP("zz::Jokes", "ドグラマグラ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "そして　誰もいなくなった"),
    QT_TRANSLATE_NOOP("zz::Jokes", "こんなん出来なきゃアホや！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "違いの分かる大人のパズル"),
    QT_TRANSLATE_NOOP("zz::Jokes", "バカ！！やり直しや！！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "その駒の向きを変えて．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "頭を冷やして考えな．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "不条理の谷間を越えて．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "サティ　ジムノペディ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あんたの脳味噌は腐っている"), // 90
    QT_TRANSLATE_NOOP("zz::Jokes", "悩めばその分喜びも大きい！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "未知なる物へのあくなき探求"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ちょっとまって！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "これ　めちゃ難しいやんけー"),
    QT_TRANSLATE_NOOP("zz::Jokes", "拙者、盤面亭亀吉と申す"),
    QT_TRANSLATE_NOOP("zz::Jokes", "青銅の亀．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "んーん　もうちょっとやのに"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あきらめるのはまだ早い"),
    QT_TRANSLATE_NOOP("zz::Jokes", "緑の駒をああすれば．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "失敗は性行？の元．．"), // 100
    QT_TRANSLATE_NOOP("zz::Jokes", "難しいパズルやなーぁ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "クソー！あとちょっとで"),
    QT_TRANSLATE_NOOP("zz::Jokes", "おしかったなーぁ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "いつになったら出来るの？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "なんでできんのやろ．．"),
    QT_TRANSLATE_NOOP("zz::Jokes", "もうちょっとで、できまっせ"),
    QT_TRANSLATE_NOOP("zz::Jokes", "ほらほら　出来そうや！？"), // 107
};

constexpr std::array<std::string_view, kDoneMessageCount> kDone = {
    QT_TRANSLATE_NOOP("zz::Jokes", "で、できちゃったのね！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "おめでとう！！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "あんたは　えらいぃぃぃ！"),
    QT_TRANSLATE_NOOP("zz::Jokes", "マンモス　うれピー！？"),
    QT_TRANSLATE_NOOP("zz::Jokes", "おおっ！　でけた！"),
};

// The 27-byte slots of a table: a length byte (26), then the text padded
// with full-width spaces (0x81 0x40). Built once from the table.
template <std::size_t N>
std::array<std::string, N> BuildSlots(const std::array<std::string_view, N>& texts) {
    std::array<std::string, N> slots;
    for (std::size_t i = 0; i < N; ++i) {
        std::string sjis = ToSjis(texts[i]);
        while (sjis.size() + 2 <= kMessageBytes) sjis += "\x81\x40";
        sjis.resize(kMessageBytes, ' '); // never reached by the tables above
        slots[i] = std::move(sjis);
    }
    return slots;
}

const std::array<std::string, kPlayMessageCount>& PlaySlots() {
    static const auto slots = BuildSlots(kPlay);
    return slots;
}
const std::array<std::string, kDoneMessageCount>& DoneSlots() {
    static const auto slots = BuildSlots(kDone);
    return slots;
}

} // namespace

std::string PlayMessage(int n) {
    return PlaySlots().at(static_cast<std::size_t>(n));
}
std::string DoneMessage(int n) {
    return DoneSlots().at(static_cast<std::size_t>(n));
}
std::string_view PlayMessageSource(int n) {
    return kPlay.at(static_cast<std::size_t>(n));
}
std::string_view DoneMessageSource(int n) {
    return kDone.at(static_cast<std::size_t>(n));
}

int PickPlayMessageIndex(TPlatformServices& services) {
    return services.RandomBelow(kPlayMessageCount);
}
int PickDoneMessageIndex(TPlatformServices& services) {
    return services.RandomBelow(kDoneMessageCount);
}
std::string PickPlayMessage(TPlatformServices& services) {
    return PlayMessage(PickPlayMessageIndex(services));
}
std::string PickDoneMessage(TPlatformServices& services) {
    return DoneMessage(PickDoneMessageIndex(services));
}

} // namespace zz
