#include "core/jokes.h"

#include "platform/sjis.h"

#include <array>

namespace zz {
namespace {

// Spaces inside a text are full-width and belong to it.
constexpr std::array<std::string_view, kPlayMessageCount> kPlay = {
    "ん．．．", // 1
    "おっとどっこい",
    "早くするんだ！！",
    "間違ってるんじゃない？",
    "神は我を見捨てた．．．",
    "ち・ちがうーぅ！",
    "う・うしろを見ろ！",
    "金くれ・女よこせ・男いらん",
    "や・や・やっぱり",
    "あなたはだんだん眠くなる", // 10
    "城はある。だが道がないのだ",
    "もうちょっとガンバリやー！",
    "鼻から牛乳！",
    "なんでそうなるの？",
    "わかっちゃいるけど",
    "ウーッ　ウーッ！",
    "シーシュポスの神話",
    "カムイ伝",
    "バッハ　フーガの技法",
    "ビートルズ　アビイ・ロード", // 20
    "漱石　吾輩は猫である",
    "ピカソ　ゲルニカ",
    "ベートーヴェン　第九",
    "アインシュタインの舌",
    "カント　純粋理性批判",
    "エッシャー　無限の階段",
    "ガロア　決闘前夜の手紙",
    "コルトレーン　至上の愛",
    "宮沢賢治　銀河鉄道の夜",
    "パスカル　考える葦", // 30
    "四畳半のおいどん",
    "ツァラトストラかく語りき",
    "悩みのないやつ程病んでいる",
    "寂しい　それがどうした",
    "もう嫌になった？",
    "好きだといって",
    "答えは手のひらに",
    "早く寝たら",
    "あれあれ",
    "始めに言葉ありき", // 40
    "むちゃを言うな！",
    "それはできませんよー",
    "へっへっへ",
    "なんじゃ　それ",
    "ラーメン食べたくない？",
    "アホか？",
    "絶対出来る",
    "ガンバレ　　わてがついとる",
    "うんこしたい",
    "ドストエフスキー　罪と罰", // 50
    "ええ感じやなー",
    "いてもたろか",
    "かもめはかもめ！",
    "遠くから何かがやってくる",
    "じゃかましいー！",
    "あの人でけた言うとったでー",
    "ここはじっと考える",
    "パチパチパチ",
    "うわーっ！　そんな",
    "いとおかし", // 60
    "腹がへった！！",
    "なかなか、いいセンスや！",
    "ふむふむ　ええせんいってる",
    "どひゃーーーぁ！",
    "歩く猥褻物．．．",
    "風と共に去りぬ",
    "月山",
    "現象学を知ってるかい？",
    "しんだる",
    "バカは時たまそう置くのや！", // 70
    "まだか？",
    "ううぅ．．．ぶざま",
    "本格的パズルの神髄．．．",
    "わちゃちゃ．．．",
    "ニューロンの構築が．．",
    "暗黒物質　　時空の歪み",
    "このーータコ！",
    "げげぇぇーー！",
    "多分あんたは出来ない．．",
    "おたくはおたくでなくっちゃ", // 80
    "ドグラマグラ",
    "そして　誰もいなくなった",
    "こんなん出来なきゃアホや！",
    "違いの分かる大人のパズル",
    "バカ！！やり直しや！！",
    "その駒の向きを変えて．．",
    "頭を冷やして考えな．．",
    "不条理の谷間を越えて．．",
    "サティ　ジムノペディ",
    "あんたの脳味噌は腐っている", // 90
    "悩めばその分喜びも大きい！",
    "未知なる物へのあくなき探求",
    "ちょっとまって！",
    "これ　めちゃ難しいやんけー",
    "拙者、盤面亭亀吉と申す",
    "青銅の亀．．",
    "んーん　もうちょっとやのに",
    "あきらめるのはまだ早い",
    "緑の駒をああすれば．．",
    "失敗は性行？の元．．", // 100
    "難しいパズルやなーぁ！",
    "クソー！あとちょっとで",
    "おしかったなーぁ！",
    "いつになったら出来るの？",
    "なんでできんのやろ．．",
    "もうちょっとで、できまっせ",
    "ほらほら　出来そうや！？", // 107
};

constexpr std::array<std::string_view, kDoneMessageCount> kDone = {
    "で、できちゃったのね！", "おめでとう！！",     "あんたは　えらいぃぃぃ！",
    "マンモス　うれピー！？", "おおっ！　でけた！",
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

std::string PickPlayMessage(TPlatformServices& services) {
    return PlayMessage(services.RandomBelow(kPlayMessageCount));
}
std::string PickDoneMessage(TPlatformServices& services) {
    return DoneMessage(services.RandomBelow(kDoneMessageCount));
}

} // namespace zz
