#include "story/story_content.hpp"

#include <cstddef>

namespace quenvik::story {

const std::string_view kAgentRecord =
    "RUV Agent: Marcus Ellery Dane\n"
    "Unique Identifier: 7e3f0a58-c2d9-4e67-9b3f-08c5e2a7d4f1\n"
    "OCCUPATION: Software Engineer\n"
    "Certificate Generator: Rm8tQ2_ZpLx4wN_c7JbHyE";

const std::string_view kServerCertificate =
    "-----BEGIN PRIVATE KEY-----\n"
    "NolyoDiAmqGvV3iTlDP/kUvZgt2OBz2A0rvnQuj51BaE\n"
    "XPut5omVrzhTX1T1dPn76WaXRjNxYVyeRdkfyDgrAj1o\n"
    "FWmlwPag4sHSwomQDlEnwqTng+Z7rlv84QvIDgMINz+A\n"
    "6keVp+htm5YfppFKB3bcHpicvY2DtgOlpU36TBxA5PWe\n"
    "qEDdIbyt1LzsDq8HTdl3Dr9NLBbQmMdBewd6vkvz5fah\n"
    "JSDH+gO2NF9SOvXB6Q8CVw4h25Va+VxAN0ZYhtbWyET1\n"
    "3M8FJ3jBc2PjeUCW9N1dAF3Sg3u5Ioi94INALfNcotuH\n"
    "PyYAMlKSzkFFbXJOGomf/T7RVm+MP0ioUiJ\n"
    "-----END PRIVATE KEY-----";

const std::string_view kServerSnippet =
    "REMOCONNECT Sever Change Snippet\n"
    "\n"
    "int main(int argc, char *argv[]) {\n"
    "    int sockfd, numbytes;\n"
    "    char buf[MAXDATASIZE];\n"
    "    struct hostent *he;\n"
    "    struct sockaddr_in their_addr;\n"
    "    if ((he = gethostbyname(argv[1])) == NULL) {\n"
    "        perror(\"gethostbyname\");\n"
    "        exit(1);\n"
    "    }\n"
    "    if ((sockfd = socket(AF_INET, SOCK_STREAM, 0)) == -1) {\n"
    "        perror(\"socket\");\n"
    "        exit(1);\n"
    "    }\n"
    "    their_addr.sin_family = AF_INET;\n"
    "    their_addr.sin_port = htons(PORT);\n"
    "    their_addr.sin_addr = *((struct in_addr *)he->h_addr);\n"
    "    connect(sockfd, (struct sockaddr *)&their_addr, sizeof their_addr);\n"
    "    numbytes = recv(sockfd, buf, MAXDATASIZE - 1, 0);\n"
    "    buf[numbytes] = '\\0';\n"
    "    close(sockfd);\n"
    "    // set the line below to the website to change servers with, don't forget the ; and the }\n"
    "WEBSITE website = null;\n"
    "}";

namespace {
std::string snippet_naming(std::string_view address) {
    std::string s(kServerSnippet);
    const size_t at = s.find(kSnippetWebsiteLine);
    std::string line = "WEBSITE website = ";
    line += address;
    line += ";";
    s.replace(at, kSnippetWebsiteLine.size(), line);
    return s;
}
}  // namespace

std::string expected_server_snippet() { return snippet_naming(kServerAddress); }

bool is_server_snippet(std::string_view snippet) {
    if (snippet == expected_server_snippet()) return true;
    return snippet == snippet_naming(kServerAddress.substr(0, kServerAddress.size() - 1));
}

namespace {

int lang_index(std::string_view lang) {
    if (lang == "es") return 1;
    if (lang == "fr") return 2;
    if (lang == "ru") return 3;
    return 0;
}

using Texts = std::array<std::string_view, 4>;  // en, es, fr, ru

// Offer 2's briefing names the mail account; the address goes between the two halves.
constexpr Texts kGarretBefore = {
    "Garret: The account belongs to ",
    "Garret: La cuenta es de ",
    "Garret : Le compte appartient à ",
    "Гаррет: Аккаунт принадлежит ",
};
constexpr Texts kGarretAfter = {
    ". That's their e-mail user name. Find the password and get me what's in there.",
    ". Ese es su usuario de correo. Encuentra la contraseña y consígueme lo que hay dentro.",
    ". C'est son identifiant de messagerie. Trouve le mot de passe et rapporte-moi ce qu'il y a dedans.",
    ". Это логин его почты. Найди пароль и достань мне то, что там лежит.",
};

constexpr Texts kNick = {
    "Nick: Buying the console will help with this job. Some special console commands can get the "
    "user name of certain IP addresses.",
    "Nick: Comprar la consola te ayudará con este trabajo. Algunos comandos especiales de la consola "
    "consiguen el usuario de ciertas direcciones IP.",
    "Nick : Acheter la console t'aidera pour ce travail. Certaines commandes spéciales de la console "
    "donnent le nom d'utilisateur de certaines adresses IP.",
    "Ник: Купи консоль, она поможет с этой работой. Особые команды консоли узнают имя пользователя "
    "некоторых IP-адресов.",
};
// Nick's pointer to the command list; the console opens with the same words, so the list can be
// found again long after his job.
constexpr Texts kConsoleHelpHint = {
    "Type \"/help\" to list the commands.",
    "Escribe \"/help\" para ver los comandos.",
    "Tape \"/help\" pour voir les commandes.",
    "Набери \"/help\", чтобы увидеть список команд.",
};
constexpr Texts kNickRouter = {
    " The router: ",
    " El router: ",
    " Le routeur : ",
    " Роутер: ",
};

constexpr Texts kJp = {
    "JP: There's a special page you need to get into. Click around the website until you reach the "
    "black sales, then find the disk restore software.",
    "JP: Tienes que entrar en una página especial. Haz clic por la web hasta llegar a las ventas "
    "negras y busca el programa de restauración de disco.",
    "JP : Il faut entrer sur une page spéciale. Clique un peu partout sur le site jusqu'aux ventes "
    "noires, puis trouve le logiciel de restauration de disque.",
    "JP: Тебе нужно попасть на особую страницу. Покликай по сайту, пока не доберёшься до чёрных "
    "продаж, и найди программу восстановления диска.",
};

// The places the briefings point at, given where the job is given.
constexpr Texts kJpMarket = {
    " The market: ",
    " El mercado: ",
    " Le marché : ",
    " Рынок: ",
};

// The hint file's words, where the player can read them: the prompt opens from the page's right side.
constexpr Texts kJpTip = {
    " Chun's tip: click the right side of the site, the way in is hidden where nobody looks.",
    " Consejo de Chun: haz clic en el lado derecho de la web, la entrada está escondida donde nadie mira.",
    " Le conseil de Chun : clique sur le côté droit du site, l'entrée est cachée là où personne ne regarde.",
    " Совет Чун: нажми на правую часть сайта, вход спрятан там, где никто не смотрит.",
};

constexpr Texts kAfton = {
    "Afton: A page somewhere holds the repository of this software's code. Look for a developer's "
    "page.",
    "Afton: Hay una página que guarda el repositorio del código de este programa. Busca la página de "
    "un desarrollador.",
    "Afton : Une page quelque part contient le dépôt du code de ce logiciel. Cherche la page d'un "
    "développeur.",
    "Афтон: Где-то есть страница с репозиторием кода этой программы. Ищи страницу разработчика.",
};
constexpr Texts kAftonEnter = {
    " Start at the pizzeria's site: its developer keeps his page behind the Enter key.",
    " Empieza por la web de la pizzería: su desarrollador esconde su página tras la tecla Enter.",
    " Commence par le site de la pizzeria : son développeur cache sa page derrière la touche Entrée.",
    " Начни с сайта пиццерии: её разработчик прячет свою страницу за клавишей Enter.",
};

constexpr Texts kDonny = {
    "Donny: Find the bank account's transactions. That website should have a download button.",
    "Donny: Encuentra las transacciones de la cuenta bancaria. Esa web debería tener un botón de "
    "descarga.",
    "Donny : Trouve les transactions du compte bancaire. Ce site devrait avoir un bouton de "
    "téléchargement.",
    "Донни: Найди транзакции банковского счёта. На том сайте должна быть кнопка загрузки.",
};
constexpr Texts kDonnyBank = {
    " RA Vode's site: ",
    " La web de RA Vode: ",
    " Le site de RA Vode : ",
    " Сайт RA Vode: ",
};

// Nothing else tells the player where the bank's user name comes from.
constexpr Texts kDonnyCracker = {
    " For the user name you'll need a cracker: Free Software hides its best offers behind its \"mirrors\" link.",
    " Para el usuario necesitarás un cracker: Free Software esconde sus mejores ofertas tras su enlace \"mirrors\".",
    " Pour le nom d'utilisateur, il te faudra un cracker : Free Software cache ses meilleures offres derrière son "
    "lien \"mirrors\".",
    " Для имени пользователя понадобится взломщик: Free Software прячет лучшие предложения за ссылкой \"mirrors\".",
};

constexpr Texts kAnon = {
    "ANON: Use the document I gave you exactly as it is, or you can't get the certificate. Upload it "
    "to the RUV website.",
    "ANON: Usa el documento que te di tal como está, o no conseguirás el certificado. Súbelo a la web "
    "de RUV.",
    "ANON : Utilise le document que je t'ai donné tel quel, sinon tu n'auras pas le certificat. "
    "Envoie-le sur le site de RUV.",
    "ANON: Используй документ, который я дал, ничего не меняя, иначе сертификат не получить. Загрузи "
    "его на сайт RUV.",
};
constexpr Texts kAnonSteps = {
    " The upload takes files from a folder only: file the record into one first. The certificate "
    "opens their server: ",
    " La subida solo toma archivos de una carpeta: guarda antes el registro en una. El certificado "
    "abre su servidor: ",
    " L'envoi ne prend que des fichiers rangés dans un dossier : range d'abord la fiche dans l'un "
    "d'eux. Le certificat ouvre leur serveur : ",
    " Загрузка берёт файлы только из папки: сначала положи досье в одну из них. Сертификат "
    "открывает их сервер: ",
};

// Offers 8 and 9: the website line is quoted as it stands, the server address goes last.
constexpr Texts kChunServerBefore = {
    "Chun: Open the document I sent and edit its last part, the line \"",
    "Chun: Abre el documento que te envié y edita su última parte, la línea \"",
    "Chun : Ouvre le document que je t'ai envoyé et modifie sa dernière partie, la ligne \"",
    "Чун: Открой документ, который я прислала, и измени его последнюю часть, строку \"",
};
constexpr Texts kChunServerMiddle = {
    "\". Change it to the server address ",
    "\". Cámbiala por la dirección del servidor ",
    "\". Remplace-la par l'adresse du serveur ",
    "\". Замени её адресом сервера ",
};
constexpr Texts kChunServerAfter = {
    ". That's all.",
    ". Eso es todo.",
    ". C'est tout.",
    ". Это всё.",
};

constexpr Texts kChunMessage = {
    "Good call getting the notes program. Write down every user name and password you find, "
    "you'll need them again sooner than you think.",
    "Buena idea comprar el programa de notas. Apunta cada usuario y contraseña que encuentres, "
    "los volverás a necesitar antes de lo que crees.",
    "Bonne idée d'acheter le programme de notes. Note chaque identifiant et mot de passe que "
    "tu trouves, tu en auras besoin plus tôt que tu ne crois.",
    "Правильно, что купил заметки. Записывай каждый логин и пароль, которые найдёшь, они "
    "понадобятся раньше, чем думаешь.",
};
constexpr Texts kChMessage = {
    "You're getting noticed. Keep the VPN on, and don't stay on a page longer than you have to.",
    "Están empezando a fijarse en ti. Mantén el VPN encendido y no te quedes en una página más "
    "de lo necesario.",
    "On commence à te remarquer. Garde le VPN allumé et ne reste pas sur une page plus "
    "longtemps que nécessaire.",
    "На тебя начинают обращать внимание. Не выключай VPN и не задерживайся на странице дольше "
    "нужного.",
};
constexpr Texts kJpMessage = {
    "Thanks for the disk restore. I told a friend about you, Afton. Expect a call.",
    "Gracias por la restauración de disco. Le hablé de ti a un amigo, Afton. Espera su llamada.",
    "Merci pour la restauration de disque. J'ai parlé de toi à un ami, Afton. Attends son appel.",
    "Спасибо за восстановление диска. Я рассказал о тебе другу, Афтону. Жди звонка.",
};
constexpr Texts kAnonymousMessage = {
    "That password wasn't the only thing in the package. Something came in with it. It "
    "knows your name now.",
    "Esa contraseña no era lo único del paquete. Algo entró con ella. Ahora sabe tu nombre.",
    "Ce mot de passe n'était pas la seule chose dans le paquet. Quelque chose est entré "
    "avec. Il connaît ton nom maintenant.",
    "В пакете был не только пароль. Вместе с ним что-то проникло. Теперь оно знает твоё имя.",
};
constexpr Texts kDonnyMessage = {
    "Once you have the file, don't open anything else on that site. I mean it.",
    "Cuando tengas el archivo, no abras nada más en esa web. Lo digo en serio.",
    "Une fois le fichier en main, n'ouvre rien d'autre sur ce site. Je suis sérieux.",
    "Когда файл будет у тебя, больше ничего на том сайте не открывай. Я серьёзно.",
};
constexpr Texts kNuhcMessage = {
    "i am not who you think. i read every message you get. keep working. i like watching.",
    "no soy quien crees. leo cada mensaje que recibes. sigue trabajando. me gusta mirar.",
    "je ne suis pas celui que tu crois. je lis chaque message que tu reçois. continue. "
    "j'aime regarder.",
    "я не тот, кем ты меня считаешь. я читаю каждое твоё сообщение. продолжай. мне нравится "
    "смотреть.",
};

struct MessageEntry {
    std::string_view entity_class;
    std::string_view sender;
    const Texts* texts;
};
constexpr std::array<MessageEntry, 6> kMessages = {{
    {"obj_chun_message", "Chun", &kChunMessage},
    {"obj_jp_message", "JP", &kJpMessage},
    {"obj_anonymous_message", "Anonymous", &kAnonymousMessage},
    {"obj_ch_message", "Chun", &kChMessage},
    {"obj_donny_message", "Donny", &kDonnyMessage},
    {"obj_nuhc_message", "NUHC", &kNuhcMessage},
}};

const MessageEntry* find_message(std::string_view cls) {
    for (auto& m : kMessages)
        if (m.entity_class == cls) return &m;
    return nullptr;
}

}  // namespace

std::string_view console_help_hint(std::string_view lang) { return kConsoleHelpHint[static_cast<size_t>(lang_index(lang))]; }

std::string briefing_text(int contact, std::string_view lang) {
    const size_t i = static_cast<size_t>(lang_index(lang));
    std::string out;
    switch (contact) {
        case 2:
            out += kGarretBefore[i];
            out += kTargetEmail;
            out += kGarretAfter[i];
            break;
        case 3:
            out += kNick[i];
            out += ' ';
            out += kConsoleHelpHint[i];
            out += kNickRouter[i];
            out += kRouterAddress;
            break;
        case 4:
            out += kJp[i];
            out += kJpTip[i];
            out += kJpMarket[i];
            out += kBlackmailAddress;
            break;
        case 5:
            out += kAfton[i];
            out += kAftonEnter[i];
            break;
        case 6:
            out += kDonny[i];
            out += kDonnyCracker[i];
            out += kDonnyBank[i];
            out += kQdBankAddress;
            break;
        case 7:
            out += kAnon[i];
            out += kAnonSteps[i];
            out += kServerAddress;
            break;
        case 8:
        case 9:
            out += kChunServerBefore[i];
            out += kSnippetWebsiteLine;
            out += kChunServerMiddle[i];
            out += kServerAddress;
            out += kChunServerAfter[i];
            break;
        default: break;
    }
    return out;
}

std::string_view message_text(std::string_view entity_class, std::string_view lang) {
    const MessageEntry* m = find_message(entity_class);
    return m ? (*m->texts)[static_cast<size_t>(lang_index(lang))] : std::string_view{};
}

std::string_view message_sender(std::string_view entity_class) {
    const MessageEntry* m = find_message(entity_class);
    return m ? m->sender : std::string_view{};
}

}  // namespace quenvik::story
