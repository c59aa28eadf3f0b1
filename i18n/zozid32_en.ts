<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zz::App</name>
    <message>
        <source>クインタ盤 ZOZID32.EXE</source>
        <translation>Quinta Board ZOZID32.EXE</translation>
    </message>
</context>
<context>
    <name>zz::BoardExport</name>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>テキスト (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>画像として保存</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>%1 は既にあります。置き換えますか？</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>zz::CommandLine</name>
    <message>
        <source>使い方: zozid32 [-h | --help | -v | --version]
ペントミノのパズル。設定と完成形は現在のフォルダに置きます。
  -h, --help     この使い方を表示して終了します
  -v, --version  版を表示して終了します
</source>
        <translation>Usage: zozid32 [-h | --help | -v | --version]
A pentomino puzzle. It keeps its settings and completed shapes in the current folder.
  -h, --help     show this usage and exit
  -v, --version  show the version and exit
</translation>
    </message>
    <message>
        <source>画面に接続できません（DISPLAY=%1）。</source>
        <translation>cannot connect to the display (DISPLAY=%1).</translation>
    </message>
    <message>
        <source>zozid32 (クインタ盤) %1</source>
        <translation>zozid32 (Quinta Board) %1</translation>
    </message>
    <message>
        <source>使えない引数です: %1</source>
        <translation>unknown argument: %1</translation>
    </message>
    <message>
        <source>ウィンドウを開く画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。</source>
        <translation>there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).</translation>
    </message>
    <message>
        <source>クインタ盤</source>
        <translation>Quinta Board</translation>
    </message>
</context>
<context>
    <name>zz::Jokes</name>
    <message>
        <source>ん．．．</source>
        <translation>Hmm...</translation>
    </message>
    <message>
        <source>おっとどっこい</source>
        <translation>Whoa there!</translation>
    </message>
    <message>
        <source>早くするんだ！！</source>
        <translation>Hurry up!!</translation>
    </message>
    <message>
        <source>間違ってるんじゃない？</source>
        <translation>Isn&apos;t that wrong?</translation>
    </message>
    <message>
        <source>神は我を見捨てた．．．</source>
        <translation>God has forsaken me...</translation>
    </message>
    <message>
        <source>ち・ちがうーぅ！</source>
        <translation>N-no, not like that!</translation>
    </message>
    <message>
        <source>う・うしろを見ろ！</source>
        <translation>L-look behind you!</translation>
    </message>
    <message>
        <source>金くれ・女よこせ・男いらん</source>
        <translation>Gimme money, gimme love!</translation>
    </message>
    <message>
        <source>や・や・やっぱり</source>
        <translation>I-I-I knew it</translation>
    </message>
    <message>
        <source>あなたはだんだん眠くなる</source>
        <translation>You are getting sleepy...</translation>
    </message>
    <message>
        <source>城はある。だが道がないのだ</source>
        <translation>There is a castle, but no road</translation>
    </message>
    <message>
        <source>もうちょっとガンバリやー！</source>
        <translation>Try a bit harder!</translation>
    </message>
    <message>
        <source>鼻から牛乳！</source>
        <translation>Milk out of my nose!</translation>
    </message>
    <message>
        <source>なんでそうなるの？</source>
        <translation>How did that happen?</translation>
    </message>
    <message>
        <source>わかっちゃいるけど</source>
        <translation>I know, I know, but...</translation>
    </message>
    <message>
        <source>ウーッ&#x3000;ウーッ！</source>
        <translation>Wee-oo! Wee-oo!</translation>
    </message>
    <message>
        <source>シーシュポスの神話</source>
        <translation>The Myth of Sisyphus</translation>
    </message>
    <message>
        <source>カムイ伝</source>
        <translation>The Legend of Kamui</translation>
    </message>
    <message>
        <source>バッハ&#x3000;フーガの技法</source>
        <translation>Bach: The Art of Fugue</translation>
    </message>
    <message>
        <source>ビートルズ&#x3000;アビイ・ロード</source>
        <translation>The Beatles: Abbey Road</translation>
    </message>
    <message>
        <source>漱石&#x3000;吾輩は猫である</source>
        <translation>Soseki: I Am a Cat</translation>
    </message>
    <message>
        <source>ピカソ&#x3000;ゲルニカ</source>
        <translation>Picasso: Guernica</translation>
    </message>
    <message>
        <source>ベートーヴェン&#x3000;第九</source>
        <translation>Beethoven: the Ninth</translation>
    </message>
    <message>
        <source>アインシュタインの舌</source>
        <translation>Einstein&apos;s tongue</translation>
    </message>
    <message>
        <source>カント&#x3000;純粋理性批判</source>
        <translation>Kant: Critique of Pure Reason</translation>
    </message>
    <message>
        <source>エッシャー&#x3000;無限の階段</source>
        <translation>Escher: the endless stairs</translation>
    </message>
    <message>
        <source>ガロア&#x3000;決闘前夜の手紙</source>
        <translation>Galois: the letter before the duel</translation>
    </message>
    <message>
        <source>コルトレーン&#x3000;至上の愛</source>
        <translation>Coltrane: A Love Supreme</translation>
    </message>
    <message>
        <source>宮沢賢治&#x3000;銀河鉄道の夜</source>
        <translation>Night on the Galactic Railroad</translation>
    </message>
    <message>
        <source>パスカル&#x3000;考える葦</source>
        <translation>Pascal: the thinking reed</translation>
    </message>
    <message>
        <source>四畳半のおいどん</source>
        <translation>Life in a tiny rented room</translation>
    </message>
    <message>
        <source>ツァラトストラかく語りき</source>
        <translation>Thus Spoke Zarathustra</translation>
    </message>
    <message>
        <source>悩みのないやつ程病んでいる</source>
        <translation>The carefree are the sickest</translation>
    </message>
    <message>
        <source>寂しい&#x3000;それがどうした</source>
        <translation>Lonely? So what.</translation>
    </message>
    <message>
        <source>もう嫌になった？</source>
        <translation>Fed up already?</translation>
    </message>
    <message>
        <source>好きだといって</source>
        <translation>Say you love me</translation>
    </message>
    <message>
        <source>答えは手のひらに</source>
        <translation>The answer is in your hands</translation>
    </message>
    <message>
        <source>早く寝たら</source>
        <translation>Why not go to bed?</translation>
    </message>
    <message>
        <source>あれあれ</source>
        <translation>Oh dear, oh dear</translation>
    </message>
    <message>
        <source>始めに言葉ありき</source>
        <translation>In the beginning was the Word</translation>
    </message>
    <message>
        <source>むちゃを言うな！</source>
        <translation>Don&apos;t be ridiculous!</translation>
    </message>
    <message>
        <source>それはできませんよー</source>
        <translation>You can&apos;t do that!</translation>
    </message>
    <message>
        <source>へっへっへ</source>
        <translation>Heh heh heh</translation>
    </message>
    <message>
        <source>なんじゃ&#x3000;それ</source>
        <translation>What on earth is that?</translation>
    </message>
    <message>
        <source>ラーメン食べたくない？</source>
        <translation>Fancy some ramen?</translation>
    </message>
    <message>
        <source>アホか？</source>
        <translation>Are you daft?</translation>
    </message>
    <message>
        <source>絶対出来る</source>
        <translation>You can do it, for sure</translation>
    </message>
    <message>
        <source>ガンバレ&#x3000;&#x3000;わてがついとる</source>
        <translation>Go on, I&apos;m right behind you</translation>
    </message>
    <message>
        <source>うんこしたい</source>
        <translation>I need the loo</translation>
    </message>
    <message>
        <source>ドストエフスキー&#x3000;罪と罰</source>
        <translation>Dostoevsky: Crime and Punishment</translation>
    </message>
    <message>
        <source>ええ感じやなー</source>
        <translation>Looking good!</translation>
    </message>
    <message>
        <source>いてもたろか</source>
        <translation>Want a smack?</translation>
    </message>
    <message>
        <source>かもめはかもめ！</source>
        <translation>A gull is a gull!</translation>
    </message>
    <message>
        <source>遠くから何かがやってくる</source>
        <translation>Something is coming from afar</translation>
    </message>
    <message>
        <source>じゃかましいー！</source>
        <translation>Pipe down!</translation>
    </message>
    <message>
        <source>あの人でけた言うとったでー</source>
        <translation>That guy said he solved it</translation>
    </message>
    <message>
        <source>ここはじっと考える</source>
        <translation>Time to think hard</translation>
    </message>
    <message>
        <source>パチパチパチ</source>
        <translation>Clap clap clap</translation>
    </message>
    <message>
        <source>うわーっ！&#x3000;そんな</source>
        <translation>Argh! No way</translation>
    </message>
    <message>
        <source>いとおかし</source>
        <translation>How delightful</translation>
    </message>
    <message>
        <source>腹がへった！！</source>
        <translation>I&apos;m starving!!</translation>
    </message>
    <message>
        <source>なかなか、いいセンスや！</source>
        <translation>Nice touch!</translation>
    </message>
    <message>
        <source>ふむふむ&#x3000;ええせんいってる</source>
        <translation>Hmm, you&apos;re on the right track</translation>
    </message>
    <message>
        <source>どひゃーーーぁ！</source>
        <translation>Yikes!!!</translation>
    </message>
    <message>
        <source>歩く猥褻物．．．</source>
        <translation>A walking scandal...</translation>
    </message>
    <message>
        <source>風と共に去りぬ</source>
        <translation>Gone with the Wind</translation>
    </message>
    <message>
        <source>月山</source>
        <translation>Gassan</translation>
    </message>
    <message>
        <source>現象学を知ってるかい？</source>
        <translation>Heard of phenomenology?</translation>
    </message>
    <message>
        <source>しんだる</source>
        <translation>I&apos;ll just die, then</translation>
    </message>
    <message>
        <source>バカは時たまそう置くのや！</source>
        <translation>Only a fool puts it there!</translation>
    </message>
    <message>
        <source>まだか？</source>
        <translation>Not yet?</translation>
    </message>
    <message>
        <source>ううぅ．．．ぶざま</source>
        <translation>Ugh... how clumsy</translation>
    </message>
    <message>
        <source>本格的パズルの神髄．．．</source>
        <translation>The soul of a real puzzle...</translation>
    </message>
    <message>
        <source>わちゃちゃ．．．</source>
        <translation>Whoops-a-daisy...</translation>
    </message>
    <message>
        <source>ニューロンの構築が．．</source>
        <translation>My neurons are rewiring..</translation>
    </message>
    <message>
        <source>暗黒物質&#x3000;&#x3000;時空の歪み</source>
        <translation>Dark matter, warped spacetime</translation>
    </message>
    <message>
        <source>このーータコ！</source>
        <translation>You numbskull!</translation>
    </message>
    <message>
        <source>げげぇぇーー！</source>
        <translation>Eeeek!</translation>
    </message>
    <message>
        <source>多分あんたは出来ない．．</source>
        <translation>Maybe you just can&apos;t..</translation>
    </message>
    <message>
        <source>おたくはおたくでなくっちゃ</source>
        <translation>A nerd has to be a nerd</translation>
    </message>
    <message>
        <source>ドグラマグラ</source>
        <translation>Dogra Magra</translation>
    </message>
    <message>
        <source>そして&#x3000;誰もいなくなった</source>
        <translation>And Then There Were None</translation>
    </message>
    <message>
        <source>こんなん出来なきゃアホや！</source>
        <translation>Only a fool could miss this!</translation>
    </message>
    <message>
        <source>違いの分かる大人のパズル</source>
        <translation>A puzzle for discerning adults</translation>
    </message>
    <message>
        <source>バカ！！やり直しや！！</source>
        <translation>Fool!! Start over!!</translation>
    </message>
    <message>
        <source>その駒の向きを変えて．．</source>
        <translation>Turn that piece around..</translation>
    </message>
    <message>
        <source>頭を冷やして考えな．．</source>
        <translation>Cool your head and think..</translation>
    </message>
    <message>
        <source>不条理の谷間を越えて．．</source>
        <translation>Across the valley of the absurd..</translation>
    </message>
    <message>
        <source>サティ&#x3000;ジムノペディ</source>
        <translation>Satie: Gymnopédies</translation>
    </message>
    <message>
        <source>あんたの脳味噌は腐っている</source>
        <translation>Your brain has gone soft</translation>
    </message>
    <message>
        <source>悩めばその分喜びも大きい！</source>
        <translation>The harder the puzzle, the sweeter the win!</translation>
    </message>
    <message>
        <source>未知なる物へのあくなき探求</source>
        <translation>The endless quest for the unknown</translation>
    </message>
    <message>
        <source>ちょっとまって！</source>
        <translation>Wait a moment!</translation>
    </message>
    <message>
        <source>これ&#x3000;めちゃ難しいやんけー</source>
        <translation>This one&apos;s really hard!</translation>
    </message>
    <message>
        <source>拙者、盤面亭亀吉と申す</source>
        <translation>I am Kamekichi of the Board Inn</translation>
    </message>
    <message>
        <source>青銅の亀．．</source>
        <translation>The bronze turtle..</translation>
    </message>
    <message>
        <source>んーん&#x3000;もうちょっとやのに</source>
        <translation>Mmm, so close</translation>
    </message>
    <message>
        <source>あきらめるのはまだ早い</source>
        <translation>Too early to give up</translation>
    </message>
    <message>
        <source>緑の駒をああすれば．．</source>
        <translation>If the green piece went there..</translation>
    </message>
    <message>
        <source>失敗は性行？の元．．</source>
        <translation>Failure is the mother of... what?</translation>
    </message>
    <message>
        <source>難しいパズルやなーぁ！</source>
        <translation>What a tough puzzle!</translation>
    </message>
    <message>
        <source>クソー！あとちょっとで</source>
        <translation>Drat! So close</translation>
    </message>
    <message>
        <source>おしかったなーぁ！</source>
        <translation>So near!</translation>
    </message>
    <message>
        <source>いつになったら出来るの？</source>
        <translation>When will you ever finish?</translation>
    </message>
    <message>
        <source>なんでできんのやろ．．</source>
        <translation>Why can&apos;t I do it..</translation>
    </message>
    <message>
        <source>もうちょっとで、できまっせ</source>
        <translation>You&apos;re nearly there</translation>
    </message>
    <message>
        <source>ほらほら&#x3000;出来そうや！？</source>
        <translation>Look, you&apos;ve almost got it!?</translation>
    </message>
    <message>
        <source>で、できちゃったのね！</source>
        <translation>Y-you actually did it!</translation>
    </message>
    <message>
        <source>おめでとう！！</source>
        <translation>Congratulations!!</translation>
    </message>
    <message>
        <source>あんたは&#x3000;えらいぃぃぃ！</source>
        <translation>You are brilliaaant!</translation>
    </message>
    <message>
        <source>マンモス&#x3000;うれピー！？</source>
        <translation>Mega happy!?</translation>
    </message>
    <message>
        <source>おおっ！&#x3000;でけた！</source>
        <translation>Wow! Done it!</translation>
    </message>
</context>
<context>
    <name>zz::TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>© 2026 Zozid32 開発チーム</source>
        <translation>© 2026 the Zozid32 team</translation>
    </message>
    <message>
        <source>パズルファンに捧ぐ</source>
        <translation>Dedicated to puzzle fans</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zz::TAnswerViewer</name>
    <message>
        <source>全回答閲覧</source>
        <translation>All Solutions</translation>
    </message>
    <message>
        <source>閉る(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>この位置の解はありません</source>
        <translation>No solutions for this start</translation>
    </message>
    <message>
        <source>盤と合う解はありません</source>
        <translation>No solution matches the board</translation>
    </message>
    <message>
        <source>この位置の解はファイルにありません</source>
        <translation>This start&apos;s solutions are not in the file</translation>
    </message>
    <message>
        <source>この位置の解は壊れています</source>
        <translation>This start&apos;s solutions are damaged</translation>
    </message>
    <message>
        <source>発見 %1 / %2</source>
        <translation>Found %1 / %2</translation>
    </message>
    <message>
        <source>盤と合う解のみ(&amp;A) (%1)</source>
        <translation>M&amp;atching the board only (%1)</translation>
    </message>
    <message>
        <source>★発見済</source>
        <translation>★Found</translation>
    </message>
    <message>
        <source>閲覧番号: %1 %2</source>
        <translation>Solution %1 %2</translation>
    </message>
</context>
<context>
    <name>zz::TBoardDlg</name>
    <message>
        <source>盤の選択</source>
        <translation>Choose Board</translation>
    </message>
    <message>
        <source>%1（%2 マス）</source>
        <translation>%1 (%2 cells)</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>決定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>新しい盤を描く(&amp;N)...</source>
        <translation>Draw a &amp;New Board...</translation>
    </message>
    <message>
        <source>%1（大きすぎます）</source>
        <translation>%1 (too large)</translation>
    </message>
</context>
<context>
    <name>zz::TBoardEditor</name>
    <message>
        <source>盤を描く</source>
        <translation>Draw a Board</translation>
    </message>
    <message>
        <source>盤の名前(&amp;N):</source>
        <translation>Board &amp;name:</translation>
    </message>
    <message>
        <source>保存して遊ぶ(&amp;P)</source>
        <translation>Save and &amp;Play</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>%1 / 60 マス</source>
        <translation>%1 / 60 cells</translation>
    </message>
    <message>
        <source>60 マス：つながっていません</source>
        <translation>60 cells: not in one piece</translation>
    </message>
    <message>
        <source>60 マス：解を数えています…</source>
        <translation>60 cells: counting the solutions…</translation>
    </message>
    <message>
        <source>60 マス：解はありません</source>
        <translation>60 cells: no solution</translation>
    </message>
    <message>
        <source>60 マス：解 %1 通り</source>
        <translation>60 cells: %1 solutions</translation>
    </message>
    <message>
        <source>60 マス：盤が大きすぎます（20×6 か 14×8 まで）</source>
        <translation>60 cells: too large (up to 20×6 or 14×8)</translation>
    </message>
</context>
<context>
    <name>zz::TCollectionView</name>
    <message>
        <source>%1 (ヒントあり)</source>
        <translation>%1 (with hints)</translation>
    </message>
    <message>
        <source>%1 回 (ヒント %2)</source>
        <translation>%1 times (hints %2)</translation>
    </message>
    <message>
        <source>解 %1</source>
        <translation>Solution %1</translation>
    </message>
    <message>
        <source>保存した解</source>
        <translation>Saved solution</translation>
    </message>
    <message>
        <source>コレクション</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>盤・開始位置</source>
        <translation>Board / start</translation>
    </message>
    <message>
        <source>発見</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>最高記録</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>解いた回数</source>
        <translation>Solves</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>全体: %1 / %2 の解を発見</source>
        <translation>In all: %1 of %2 solutions found</translation>
    </message>
    <message>
        <source>使用中のファイルがあります。前回の数を表示しています</source>
        <translation>A file is in use; the counts shown are the last ones read</translation>
    </message>
    <message>
        <source>開始位置 %1 (%2)</source>
        <translation>Start %1 (%2)</translation>
    </message>
</context>
<context>
    <name>zz::THelpWindow</name>
    <message>
        <source>クインタ盤 ヘルプ</source>
        <translation>Quinta Board Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
</context>
<context>
    <name>zz::TMainForm</name>
    <message>
        <source>訳のわからんＭＳＧ</source>
        <translation>Messages from the game</translation>
    </message>
    <message>
        <source>長方形選択</source>
        <translation>Choose rectangle</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>自動解析</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>作成者名変更</source>
        <translation>Change player name</translation>
    </message>
    <message>
        <source>完成形保存</source>
        <translation>Save completed shape</translation>
    </message>
    <message>
        <source>完成形閲覧</source>
        <translation>View completed shapes</translation>
    </message>
    <message>
        <source>初期表示</source>
        <translation>Clear the board</translation>
    </message>
    <message>
        <source>アプリ終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>全回答閲覧</source>
        <translation>View all solutions</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Flip L/R</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>完成形保存(&amp;S)...</source>
        <translation>&amp;Save Completed Shape...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>完成形閲覧(&amp;L)...</source>
        <translation>Comp&amp;leted Shapes...</translation>
    </message>
    <message>
        <source>全回答閲覧(&amp;A)...</source>
        <translation>&amp;All Solutions...</translation>
    </message>
    <message>
        <source>盤のクリア(&amp;C)...</source>
        <translation>&amp;Clear Board...</translation>
    </message>
    <message>
        <source>前に置いた駒削除(&amp;B)</source>
        <translation>Take &amp;Back Last Piece</translation>
    </message>
    <message>
        <source>左右反転(&amp;M)</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>長方形選択(&amp;R)...</source>
        <translation>Choose &amp;Rectangle...</translation>
    </message>
    <message>
        <source>ユーザー名変更(&amp;N)...</source>
        <translation>Change Player &amp;Name...</translation>
    </message>
    <message>
        <source>自動解析(&amp;A)...</source>
        <translation>&amp;Analyse...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>倍率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>自動(&amp;A)</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>×1(&amp;1)</source>
        <translation>×&amp;1</translation>
    </message>
    <message>
        <source>×2(&amp;2)</source>
        <translation>×&amp;2</translation>
    </message>
    <message>
        <source>×3(&amp;3)</source>
        <translation>×&amp;3</translation>
    </message>
    <message>
        <source>駒Ｘを置く位置を＊から選択して下さい。</source>
        <translation>Choose where the X goes: click a *.</translation>
    </message>
    <message>
        <source>もう止めちゃうの？</source>
        <translation>Quitting already?</translation>
    </message>
    <message>
        <source>完成しとりますがな ﾒﾒ</source>
        <translation>It&apos;s finished already, silly</translation>
    </message>
    <message>
        <source>駒を３個以上置いて下さい！</source>
        <translation>Place at least 3 pieces first!</translation>
    </message>
    <message>
        <source>解析中・・・</source>
        <translation>Analysing...</translation>
    </message>
    <message>
        <source>保存しますか？</source>
        <translation>Save it?</translation>
    </message>
    <message>
        <source>同形が保存されてますよ！</source>
        <translation>This shape is saved already</translation>
    </message>
    <message>
        <source>解析を続けますか</source>
        <translation>Continue the analysis?</translation>
    </message>
    <message>
        <source>解析終了しました。</source>
        <translation>Analysis finished.</translation>
    </message>
    <message>
        <source>全回答ファイルがありません！</source>
        <translation>The solution file is missing!</translation>
    </message>
    <message>
        <source>全回答ファイル %1 を読めません！</source>
        <translation>Cannot read the solution file %1!</translation>
    </message>
    <message>
        <source>%1 は別の長方形のファイルです</source>
        <translation>%1 is the file of another rectangle</translation>
    </message>
    <message>
        <source>%1 は %2 件中 %3 件のみ</source>
        <translation>%1 holds only %3 of %2</translation>
    </message>
    <message>
        <source>%1 は壊れています（%2 件）</source>
        <translation>%1 is damaged (%2 records)</translation>
    </message>
    <message>
        <source>、%1 件は壊れています</source>
        <translation>, %1 damaged</translation>
    </message>
    <message>
        <source>言語 / Language(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>日本語(&amp;J)</source>
        <translation>&amp;Japanese</translation>
    </message>
    <message>
        <source>English(&amp;E)</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>次の起動から英語で表示します</source>
        <translation>English from the next start</translation>
    </message>
    <message>
        <source>次の起動から日本語で表示します</source>
        <translation>Japanese from the next start</translation>
    </message>
    <message>
        <source>置けませんよ！</source>
        <translation>Can&apos;t go there!</translation>
    </message>
    <message>
        <source>いやーん！ 裸になっちゃう！</source>
        <translation>Eek! I&apos;ll be naked!</translation>
    </message>
    <message>
        <source>前後反転</source>
        <translation>Flip U/D</translation>
    </message>
    <message>
        <source>まだ完成してまへん！ ﾒﾒ</source>
        <translation>Not finished yet, silly!</translation>
    </message>
    <message>
        <source>同形が保存済みです</source>
        <translation>This shape is saved already</translation>
    </message>
    <message>
        <source>完成形保存しますか？</source>
        <translation>Save the completed shape?</translation>
    </message>
    <message>
        <source>完成形を保存できませんでした！</source>
        <translation>Could not save the completed shape!</translation>
    </message>
    <message>
        <source>完成形ファイル %1 を読めません！</source>
        <translation>Cannot read the shape file %1!</translation>
    </message>
    <message>
        <source>まだ完成形が保存されていない！</source>
        <translation>No completed shapes saved yet!</translation>
    </message>
    <message>
        <source>駒Ｘを置く位置を＊から選択</source>
        <translation>Click a * to place the X</translation>
    </message>
    <message>
        <source>現在の駒組みが失われますがいいですか？</source>
        <translation>The pieces on the board will be lost. Go ahead?</translation>
    </message>
    <message>
        <source>名前に使えない文字があります：</source>
        <translation>The name has characters that cannot be used: </translation>
    </message>
    <message>
        <source>
（シフトJISで表せない文字は保存できません）</source>
        <translation>
(characters outside Shift_JIS cannot be saved)</translation>
    </message>
    <message>
        <source>×%1 は画面に入りません。×%2 で表示します</source>
        <translation>×%1 does not fit the screen; showing ×%2</translation>
    </message>
    <message>
        <source>青銅の亀</source>
        <translation>Bronze Turtle</translation>
    </message>
    <message>
        <source>設定を保存できません: %1（%2）</source>
        <translation>cannot save the settings: %1 (%2)</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>%1(&amp;M)</source>
        <comment>the mirror entry: the mirror button&apos;s caption</comment>
        <translation>&amp;Mirror: %1</translation>
    </message>
    <message>
        <source>駒を選択 (キー %1)</source>
        <translation>Choose a piece (keys %1)</translation>
    </message>
    <message>
        <source>前に置いた駒削除 (%1)</source>
        <translation>Take back the last piece (%1)</translation>
    </message>
    <message>
        <source>目次(&amp;C)...</source>
        <translation>&amp;Contents...</translation>
    </message>
    <message>
        <source>駒を持っている間はヒントを出せません</source>
        <translation>No hint while you are carrying a piece</translation>
    </message>
    <message>
        <source>%1 は %2 件の後に余分なデータがあります</source>
        <translation>%1 has extra data after its %2 records</translation>
    </message>
    <message>
        <source>完成形を保存できませんでした。</source>
        <translation>The completed shape could not be saved.</translation>
    </message>
    <message>
        <source>盤の選択(&amp;B)...</source>
        <translation>Choose &amp;Board...</translation>
    </message>
    <message>
        <source>対角反転</source>
        <translation>Flip Diag.</translation>
    </message>
    <message>
        <source>盤のファイル %1 を読めません！</source>
        <translation>Cannot read the board file %1!</translation>
    </message>
    <message>
        <source>%1 の %2 行は盤ではありません（飛ばしました）</source>
        <translation>%2 lines of %1 are no board (skipped)</translation>
    </message>
    <message>
        <source>盤を保存できませんでした。</source>
        <translation>The board could not be saved.</translation>
    </message>
    <message>
        <source>設定を保存できませんでした</source>
        <translation>The settings could not be saved</translation>
    </message>
    <message>
        <source>画像をコピー(&amp;C)</source>
        <translation>&amp;Copy Picture</translation>
    </message>
    <message>
        <source>文字でコピー(&amp;T)</source>
        <translation>Copy as &amp;Text</translation>
    </message>
    <message>
        <source>画像として保存(&amp;P)...</source>
        <translation>Save as &amp;Picture...</translation>
    </message>
    <message>
        <source>画像をコピーしました</source>
        <translation>The picture was copied</translation>
    </message>
    <message>
        <source>文字でコピーしました</source>
        <translation>The text was copied</translation>
    </message>
    <message>
        <source>%1 に保存しました</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>保存できませんでした</source>
        <translation>Could not save</translation>
    </message>
    <message>
        <source>ファイルを保存できませんでした。</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message>
        <source>今日のパズル(&amp;D)</source>
        <translation>Puzzle of the &amp;Day</translation>
    </message>
    <message>
        <source>今日のパズル %1/%2</source>
        <translation>Puzzle of the day %1/%2</translation>
    </message>
    <message>
        <source>&#x3000;連続 %1 日</source>
        <translation>, %1 days in a row</translation>
    </message>
    <message>
        <source>今日のパズルの記録を保存できませんでした</source>
        <translation>The puzzle of the day&apos;s record could not be saved</translation>
    </message>
    <message>
        <source>今日のパズルは解いてあります</source>
        <translation>Today&apos;s puzzle was solved already</translation>
    </message>
    <message>
        <source>今日のパズル完成！&#x3000;連続 %1 日</source>
        <translation>Puzzle of the day solved! %1 days in a row</translation>
    </message>
    <message>
        <source>コレクション(&amp;O)...</source>
        <translation>C&amp;ollection...</translation>
    </message>
    <message>
        <source>駒を持っている間は盤を替えられません</source>
        <translation>The board cannot change while a piece is carried</translation>
    </message>
    <message>
        <source>探索を見る(&amp;W)...</source>
        <translation>&amp;Watch the Search...</translation>
    </message>
</context>
<context>
    <name>zz::TProgress</name>
    <message>
        <source>ステータス行(&amp;S)</source>
        <translation>&amp;Status Line</translation>
    </message>
    <message>
        <source>もう完成しています</source>
        <translation>Already complete</translation>
    </message>
    <message>
        <source>この配置では完成できません（ヒントなし）</source>
        <translation>No solution from here (no hint)</translation>
    </message>
    <message>
        <source>（記録を保存できません）</source>
        <translation> (record not saved)</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>完成できます（何通りか数えています…）</source>
        <translation>It can be finished (counting the ways…)</translation>
    </message>
    <message>
        <source>置き方がいちばん少ないマス（%1 通り）</source>
        <translation>The cell with the fewest ways to cover it (%1)</translation>
    </message>
    <message>
        <source>完成できます（%1 通り、鏡像を除き %2 通り）</source>
        <translation>It can be finished (%1 ways, %2 without mirror images)</translation>
    </message>
    <message>
        <source>完成できます（%1 通り）</source>
        <translation>It can be finished (%1 ways)</translation>
    </message>
</context>
<context>
    <name>zz::TRectConfig</name>
    <message>
        <source>完成形閲覧 QUIN3*20</source>
        <translation>Completed Shapes 20×3</translation>
    </message>
    <message>
        <source>全解答閲覧 QUIN3*20</source>
        <translation>All Solutions 20×3</translation>
    </message>
    <message>
        <source>完成形閲覧 QUIN4*15</source>
        <translation>Completed Shapes 15×4</translation>
    </message>
    <message>
        <source>全解答閲覧 QUIN4*15</source>
        <translation>All Solutions 15×4</translation>
    </message>
    <message>
        <source>完成形閲覧 QUIN5*12</source>
        <translation>Completed Shapes 12×5</translation>
    </message>
    <message>
        <source>全解答閲覧 QUIN5*12</source>
        <translation>All Solutions 12×5</translation>
    </message>
    <message>
        <source>完成形閲覧 QUIN6*10</source>
        <translation>Completed Shapes 10×6</translation>
    </message>
    <message>
        <source>全解答閲覧 QUIN6*10</source>
        <translation>All Solutions 10×6</translation>
    </message>
</context>
<context>
    <name>zz::TRectDlg</name>
    <message>
        <source>新長方形選択</source>
        <translation>New Rectangle</translation>
    </message>
    <message>
        <source>長方形選択</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>３＊２０</source>
        <translation>20×3</translation>
    </message>
    <message>
        <source>４＊１５</source>
        <translation>15×4</translation>
    </message>
    <message>
        <source>５＊１２</source>
        <translation>12×5</translation>
    </message>
    <message>
        <source>６＊１０</source>
        <translation>10×6</translation>
    </message>
    <message>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>決定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>zz::TSearchWatch</name>
    <message>
        <source>探索を見る</source>
        <translation>Watch the Search</translation>
    </message>
    <message>
        <source>ゆっくり</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>速く</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>完成だけ</source>
        <translation>Completions only</translation>
    </message>
    <message>
        <source>数えるだけ</source>
        <translation>Count only</translation>
    </message>
    <message>
        <source>一手進める (→)</source>
        <translation>One step (→)</translation>
    </message>
    <message>
        <source>中止 (Esc)</source>
        <translation>Stop (Esc)</translation>
    </message>
    <message>
        <source>終了：全 %1 通り</source>
        <translation>Done: %1 completions in all</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>探索中</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>完成 %1 通り</source>
        <translation>Completions: %1</translation>
    </message>
    <message>
        <source>手数 %1</source>
        <translation>Steps: %1</translation>
    </message>
    <message>
        <source>再開 (Space)</source>
        <translation>Resume (Space)</translation>
    </message>
    <message>
        <source>一時停止 (Space)</source>
        <translation>Pause (Space)</translation>
    </message>
</context>
<context>
    <name>zz::TShapeViewer</name>
    <message>
        <source>閉る(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>No.%1 / %2  完成者 : %3</source>
        <translation>No.%1 / %2  By: %3</translation>
    </message>
    <message>
        <source>作成日時 : %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>この完成形を削除しますか？</source>
        <translation>Delete this completed shape?</translation>
    </message>
    <message>
        <source>削除できませんでした！</source>
        <translation>Could not delete!</translation>
    </message>
    <message>
        <source>完成形を削除できませんでした。</source>
        <translation>The completed shape could not be deleted.</translation>
    </message>
    <message>
        <source>この完成形はもう削除されています！</source>
        <translation>This shape has been deleted already!</translation>
    </message>
    <message>
        <source>Ｃｏｍ&#x3000;ちゃん</source>
        <translation>Com-chan</translation>
    </message>
</context>
<context>
    <name>zz::TStatusLine</name>
    <message>
        <source>完成！</source>
        <translation>Complete!</translation>
    </message>
    <message>
        <source>＊からＸの位置をクリック</source>
        <translation>Click a * to place the X</translation>
    </message>
    <message>
        <source>駒を選んでください</source>
        <translation>Choose a piece</translation>
    </message>
    <message>
        <source>向きを選んでください</source>
        <translation>Choose an orientation</translation>
    </message>
    <message>
        <source>置く位置をクリック</source>
        <translation>Click where it goes</translation>
    </message>
    <message>
        <source>置く位置をクリック（右で取消）</source>
        <translation>Click where it goes (right: cancel)</translation>
    </message>
    <message>
        <source>残りの解: …</source>
        <translation>Solutions left: …</translation>
    </message>
    <message>
        <source>この配置では完成できません</source>
        <translation>No solution from here</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <comment>the gap between the parts of the status line</comment>
        <translation>   </translation>
    </message>
    <message>
        <source>時間 %1</source>
        <translation>Time %1</translation>
    </message>
    <message>
        <source>&#x3000;新記録！</source>
        <translation>   New record!</translation>
    </message>
    <message>
        <source>&#x3000;最高 %1</source>
        <translation>   Best %1</translation>
    </message>
    <message>
        <source>解析: 完成 %1 通り、保存 %2 件</source>
        <translation>Analysis: %1 found, %2 saved</translation>
    </message>
    <message>
        <source>残りの解: %1</source>
        <translation>Solutions left: %1</translation>
    </message>
    <message>
        <source>ヒント %1</source>
        <translation>Hints %1</translation>
    </message>
    <message>
        <source>残りの解: %1（鏡像を除き %2）</source>
        <translation>Solutions left: %1 (%2 without mirror images)</translation>
    </message>
    <message numerus="yes">
        <source>（補助あり・ヒント %n）</source>
        <translation>
            <numerusform> (assisted, %n hint)</numerusform>
            <numerusform> (assisted, %n hints)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>zz::TUserDlg</name>
    <message>
        <source>ユーザー名変更</source>
        <translation>Player Name</translation>
    </message>
    <message>
        <source>決定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>中止(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>名前に使うバイト数（最大 20）</source>
        <translation>Bytes the name takes (at most 20)</translation>
    </message>
    <message>
        <source>%1/20</source>
        <translation>%1/20</translation>
    </message>
</context>
<context>
    <name>zz::TViewerLayout</name>
    <message>
        <source>8×8 中央の穴</source>
        <translation>8×8, hole in the centre</translation>
    </message>
    <message>
        <source>8×8 隅の穴</source>
        <translation>8×8, hole in a corner</translation>
    </message>
    <message>
        <source>8×8 辺の穴</source>
        <translation>8×8, hole at an edge</translation>
    </message>
    <message>
        <source>8×8 中央を外れた穴</source>
        <translation>8×8, hole off the centre</translation>
    </message>
    <message>
        <source>完成形閲覧 %1</source>
        <translation>Completed Shapes %1</translation>
    </message>
    <message>
        <source>全解答閲覧 %1</source>
        <translation>All Solutions %1</translation>
    </message>
</context>
<context>
    <name>zz::Texts</name>
    <message>
        <source>ファイルかフォルダが見つかりません</source>
        <translation>File or folder not found</translation>
    </message>
    <message>
        <source>普通のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>ファイルに書き込む許可がありません</source>
        <translation>No permission to write the file</translation>
    </message>
    <message>
        <source>フォルダに新しいファイルを作る許可がありません</source>
        <translation>No permission to make a new file in the folder</translation>
    </message>
    <message>
        <source>ファイルの持ち主が別のユーザー（%1）です</source>
        <translation>The file belongs to another user (%1)</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えます</source>
        <translation>The file would pass the size limit</translation>
    </message>
    <message>
        <source>読み出し専用のディスクです</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>ファイルを別のプログラムが使用中です</source>
        <translation>Another program is using the file</translation>
    </message>
    <message>
        <source>エラー %1（%2）</source>
        <translation>Error %1 (%2)</translation>
    </message>
    <message>
        <source>シンボリックリンクが循環しています</source>
        <translation>The symbolic links form a loop</translation>
    </message>
    <message>
        <source>ファイル名かフォルダのパスが長すぎます</source>
        <translation>The file name or the folder&apos;s path is too long</translation>
    </message>
    <message>
        <source>ディスクの読み書きでエラーが起きました（入出力エラー）</source>
        <translation>The disk could not be read or written (input/output error)</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many files are open</translation>
    </message>
    <message>
        <source>ファイルは実行中のプログラムです</source>
        <translation>The file is a program that is running</translation>
    </message>
    <message>
        <source>ネットワーク上のファイルに届かなくなりました</source>
        <translation>The file on the network can no longer be reached</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（壊れています）</source>
        <translation>The file is far too large (damaged)</translation>
    </message>
    <message>
        <source>ファイルのアクセス権（ACL）や拡張属性を引き継げません（%1）</source>
        <translation>The file&apos;s access control list or extended attributes cannot be kept (%1)</translation>
    </message>
</context>
<context>
    <name>zz::ViewerKeys</name>
    <message>
        <source>前へ(&amp;P)</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>次へ(&amp;N)</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>10 件前へ(&amp;B)</source>
        <translation>&amp;Back 10</translation>
    </message>
    <message>
        <source>10 件先へ(&amp;O)</source>
        <translation>&amp;On 10</translation>
    </message>
    <message>
        <source>最初へ(&amp;F)</source>
        <translation>&amp;First</translation>
    </message>
    <message>
        <source>最後へ(&amp;L)</source>
        <translation>&amp;Last</translation>
    </message>
    <message>
        <source>盤と合う解のみ(&amp;A)</source>
        <translation>M&amp;atching the board only</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>閉る(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>画像をコピー(&amp;I)</source>
        <translation>Copy P&amp;icture</translation>
    </message>
    <message>
        <source>文字でコピー(&amp;T)</source>
        <translation>Copy as &amp;Text</translation>
    </message>
    <message>
        <source>画像として保存(&amp;S)...</source>
        <translation>&amp;Save as Picture...</translation>
    </message>
</context>
</TS>
