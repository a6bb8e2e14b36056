/*
 * Holds the wording of the parental gate as one constant table, a row per language, and looks rows
 * up by language code. ParentalGate takes its row from gate_words() and builds the request from
 * it, joining the number words with the row's separator. It reads the word for a digit at index
 * digit - 1, so each row has to list its words from one to nine in order: digit 6 in the German
 * row is numbers[5], "sechs". A word out of place would ask for one key and accept another.
 */
#include "game/shell/gate_words.hpp"

#include <algorithm>

namespace {

// Written for grown-ups who read the language every day: the number words are
// the ones they would write out in full, never numerals of their script.
constexpr GateWords kWords[] = {
    {"en",
     "Ask a grown-up",
     "This button leaves the game to open a web page or the app store.",
     "To go on, tap these numbers in order:",
     ", ",
     {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
    {"es",
     "Pide ayuda a un adulto",
     "Este botón sale del juego para abrir una página web o la tienda de aplicaciones.",
     "Para continuar, toca estos números en orden:",
     ", ",
     {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
    {"fr",
     "Demande à un adulte",
     "Ce bouton quitte le jeu pour ouvrir une page web ou la boutique d’applications.",
     "Pour continuer, touchez ces nombres dans l’ordre :",
     ", ",
     {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
    {"de",
     "Frag einen Erwachsenen",
     "Diese Taste verlässt das Spiel und öffnet eine Webseite oder den App-Store.",
     "Tippe zum Weitermachen diese Zahlen der Reihe nach an:",
     ", ",
     {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
    {"pt",
     "Peça a um adulto",
     "Este botão sai do jogo para abrir uma página da web ou a loja de aplicativos.",
     "Para continuar, toque nestes números, nesta ordem:",
     ", ",
     {"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
    {"it",
     "Chiedi a un adulto",
     "Questo pulsante esce dal gioco per aprire una pagina web o lo store delle app.",
     "Per continuare, tocca questi numeri in ordine:",
     ", ",
     {"uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
    {"pl",
     "Poproś osobę dorosłą",
     "Ten przycisk opuszcza grę i otwiera stronę internetową lub sklep z aplikacjami.",
     "Aby przejść dalej, dotknij tych liczb po kolei:",
     ", ",
     {"jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"}},
    {"tr",
     "Bir büyüğüne sor",
     "Bu düğme oyundan çıkıp bir web sayfasını veya uygulama mağazasını açar.",
     "Devam etmek için bu sayılara sırayla dokunun:",
     ", ",
     {"bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"}},
    {"ru",
     "Попроси взрослого",
     "Эта кнопка выходит из игры и открывает веб-страницу или магазин приложений.",
     "Чтобы продолжить, нажмите эти числа по порядку:",
     ", ",
     {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}},
    {"ar",
     "اطلب من شخص بالغ",
     "هذا الزر يغادر اللعبة لفتح صفحة ويب أو متجر التطبيقات.",
     "للمتابعة، اضغط على هذه الأرقام بالترتيب:",
     "، ",
     {"واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"}},
    {"hi",
     "किसी बड़े से पूछें",
     "यह बटन खेल से बाहर जाकर कोई वेब पेज या ऐप स्टोर खोलता है।",
     "आगे बढ़ने के लिए इन संख्याओं को क्रम से दबाएँ:",
     ", ",
     {"एक", "दो", "तीन", "चार", "पाँच", "छह", "सात", "आठ", "नौ"}},
    // Kana rather than kanji: 一, 二 and 三 can be counted by their strokes.
    {"ja",
     "おとなの人に聞いてね",
     "ゲームを出て、ウェブページかアプリストアを開くボタンです。",
     "続けるには、数字をこの順にタップ：",
     "、",
     {"いち", "に", "さん", "よん", "ご", "ろく", "なな", "はち", "きゅう"}},
    {"zh",
     "请问问大人",
     "这个按钮会离开游戏，打开网页或应用商店。",
     "要继续，请按顺序点击这些数字：",
     "、",
     {"一", "二", "三", "四", "五", "六", "七", "八", "九"}},
    {"id",
     "Minta bantuan orang dewasa",
     "Tombol ini keluar dari permainan untuk membuka halaman web atau toko aplikasi.",
     "Untuk melanjutkan, ketuk angka-angka ini secara berurutan:",
     ", ",
     {"satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"}},
};

}  // namespace

// The reference points into the constant table, which lives as long as the program, so a caller
// may keep it. The same holds for the text views inside the row.
const GateWords& gate_words(std::string_view language) {
    // The code has to match exactly, letter case included: "pt" finds the Portuguese row, while
    // "pt-BR" or "PT" finds none. With two rows for one code, the first would win.
    const auto* found = std::find_if(std::begin(kWords), std::end(kWords),
                                     [&](const GateWords& w) { return w.language == language; });
    // The fallback is whatever row stands first, so English has to stay at the top of the table.
    // An empty code ends up here too.
    return found == std::end(kWords) ? kWords[0] : *found;
}

// A view of the same table in its written order, without a copy; a row added to the table shows up
// here by itself.
std::span<const GateWords> all_gate_words() {
    return kWords;
}
