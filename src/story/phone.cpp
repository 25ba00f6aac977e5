/*
 * Runs the raised phone as a small state machine whose numbers live on obj_phone: menu, contacts,
 * messages and send. A tab or arrow sets a field, obj_phone::on_step creates the matching screen
 * once and moves the 1 on to 1.5, and parts that no longer suit the fields destroy themselves in
 * their own step. Contact pages 2 to 4 are built by obj_arrow_up::build_page instead. obj_phonetab
 * and obj_phone take each other's place as the phone is raised and put down. Some clicks also
 * advance the global intro value, which carries the tutorial from step to step.
 */
#include "story/phone.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/asset_ids.hpp"
#include "engine/log.hpp"
#include "engine/whole_number.hpp"
#include "shell/save.hpp"
#include "story/level_check.hpp"
#include "story/story_content.hpp"
#include "tutorial/click_here.hpp"

namespace quenvik {

ENGINE_REGISTER(obj_phone);
ENGINE_REGISTER(obj_phonetab);
ENGINE_REGISTER(obj_contacts_tab);
ENGINE_REGISTER(obj_messages_tab);
ENGINE_REGISTER(obj_send_tab);
ENGINE_REGISTER(obj_shop_contact);
ENGINE_REGISTER(obj_chun_contact);
ENGINE_REGISTER(obj_garret_contact);
ENGINE_REGISTER(obj_nick_contact);
ENGINE_REGISTER(obj_jp_contact);
ENGINE_REGISTER(obj_afton_contact);
ENGINE_REGISTER(obj_donny_contact);
ENGINE_REGISTER(obj_anon_contact);
ENGINE_REGISTER(obj_chun_8_contact);
ENGINE_REGISTER(obj_chun_9_contact);
ENGINE_REGISTER(obj_chun_10_contact);
ENGINE_REGISTER(obj_arrow_down);
ENGINE_REGISTER(obj_arrow_up);
ENGINE_REGISTER(obj_arrow_down_ext);
ENGINE_REGISTER(obj_chun_info);
ENGINE_REGISTER(obj_garret_info);
ENGINE_REGISTER(obj_nick_info);
ENGINE_REGISTER(obj_jp_info);
ENGINE_REGISTER(obj_afton_info);
ENGINE_REGISTER(obj_donny_info);
ENGINE_REGISTER(obj_anon_info);
ENGINE_REGISTER(obj_chun_8_info);
ENGINE_REGISTER(obj_chun_9_info);
ENGINE_REGISTER(obj_chun_10_info);
ENGINE_REGISTER(obj_no_new_messages);
ENGINE_REGISTER(obj_no_new_requests);

namespace {

// The row's position is the contact number, because contact_info indexes the table directly, so
// the order must be kept. After the number come the entry class, panel class, name, list page and
// the entry's offset from the phone: contact 4 sits on page 2, 35 px below the phone's y. The shop
// row has no panel or name, since ContactEntry treats contact 0 apart.
constexpr std::array<ContactInfo, 11> kContacts = {{
    {0, "obj_shop_contact", "", "", 1, 0, -67, false},
    {1, "obj_chun_contact", "obj_chun_info", "Chun", 1, 0, 8, true},
    {2, "obj_garret_contact", "obj_garret_info", "Garret", 1, -2, 58, true},
    {3, "obj_nick_contact", "obj_nick_info", "Nick", 2, 0, 0, true},
    {4, "obj_jp_contact", "obj_jp_info", "JP", 2, 0, 35, true},
    {5, "obj_afton_contact", "obj_afton_info", "Afton", 2, 0, 110, true},
    {6, "obj_donny_contact", "obj_donny_info", "Donny", 3, 0, -40, true},
    {7, "obj_anon_contact", "obj_anon_info", "ANON", 3, 0, 35, false},
    {8, "obj_chun_8_contact", "obj_chun_8_info", "Chun", 3, 0, 110, false},
    {9, "obj_chun_9_contact", "obj_chun_9_info", "Chun", 4, 0, -40, false},
    {10, "obj_chun_10_contact", "obj_chun_10_info", "Chun", 4, 0, 35, false},
}};

// Avatar colours: each contact keeps one, Chun the same at every stage.
constexpr engine::Color avatar_color(int contact) {
    // The default grey is contact 7's colour, and that of a number with no case of its own.
    switch (contact) {
        case 0: return engine::Color::hex(0xd8a640);
        case 1: case 8: case 9: case 10: return engine::Color::hex(0x3ab09a);
        case 2: return engine::Color::hex(0x8a6ad0);
        case 3: return engine::Color::hex(0x4a90e0);
        case 4: return engine::Color::hex(0xc05050);
        case 5: return engine::Color::hex(0xd080b0);
        case 6: return engine::Color::hex(0x90a040);
        default: return engine::Color::hex(0x606670);
    }
}

struct Texts {
    std::string_view en, es, fr, ru;
    // A language code other than es, fr or ru, an empty one included, gives English.
    std::string_view in(std::string_view lang) const {
        if (lang == "es") return es;
        if (lang == "fr") return fr;
        if (lang == "ru") return ru;
        return en;
    }
};

constexpr Texts kContactsLabel{"Contacts", "Contactos", "Contacts", "Контакты"};
constexpr Texts kMessagesLabel{"Messages", "Mensajes", "Messages", "Сообщения"};
constexpr Texts kSendLabel{"Send", "Enviar", "Envoyer", "Отправить"};
constexpr Texts kShopLabel{"Shop", "Tienda", "Boutique", "Магазин"};
constexpr Texts kNoMessages{"No new messages", "No hay mensajes nuevos", "Aucun nouveau message", "Нет новых сообщений"};
constexpr Texts kNoRequests{"No new requests", "No hay solicitudes nuevas", "Aucune nouvelle demande",
                            "Нет новых запросов"};

// There is no offer for the shop, so this table starts at contact 1: contact 3's text is at index
// 2. offer_text does the subtraction.
constexpr std::array<Texts, 10> kOffers = {{
    {"First job, an easy one. Razudide is a video site. Copy the address of its plan page, hack it, "
     "decrypt the package and send it to me. A free account is all I want.",
     "Primer trabajo, uno fácil. Razudide es un sitio de vídeos. Copia la dirección de su página de planes, "
     "hackéala, descifra el paquete y envíamelo. Solo quiero una cuenta gratis.",
     "Premier travail, un facile. Razudide est un site de vidéos. Copie l'adresse de sa page des offres, "
     "pirate-la, déchiffre le paquet et envoie-le-moi. Je veux juste un compte gratuit.",
     "Первая работа, простая. Razudide — видеосайт. Скопируй адрес страницы тарифов, взломай её, "
     "расшифруй пакет и отправь мне. Мне нужен только бесплатный аккаунт."},
    {"I need into a Dorudaz mail account. I will send you the address once you accept. "
     "Find the password and bring me what is inside.",
     "Necesito entrar en una cuenta de correo de Dorudaz. Te enviaré la dirección cuando aceptes. "
     "Encuentra la contraseña y tráeme lo que haya dentro.",
     "Je dois entrer dans un compte mail Dorudaz. Je t'envoie l'adresse dès que tu acceptes. "
     "Trouve le mot de passe et rapporte-moi ce qu'il contient.",
     "Мне нужен доступ к почте на Dorudaz. Адрес пришлю, когда примешь заказ. "
     "Найди пароль и принеси мне, что там внутри."},
    {"There is a Vadid router I want to get inside. Buy the console: its commands pull the user name "
     "off an IP address. Then crack the login.",
     "Hay un router Vadid en el que quiero entrar. Compra la consola: sus comandos sacan el nombre de "
     "usuario de una dirección IP. Luego rompe el acceso.",
     "Il y a un routeur Vadid dans lequel je veux entrer. Achète la console : ses commandes tirent le nom "
     "d'utilisateur d'une adresse IP. Puis casse la connexion.",
     "Хочу попасть в роутер Vadid. Купи консоль: её команды достают имя пользователя по IP-адресу. "
     "Потом взломай вход."},
    {"A market called Blackmail hides a special page. Click around until you reach the black sales "
     "and find the disk restore software.",
     "Un mercado llamado Blackmail esconde una página especial. Haz clic por todas partes hasta llegar a "
     "las ventas negras y encuentra el software de restauración de disco.",
     "Un marché appelé Blackmail cache une page spéciale. Clique partout jusqu'aux ventes noires et "
     "trouve le logiciel de restauration de disque.",
     "Рынок Blackmail прячет особую страницу. Покликай по сайту, пока не найдёшь чёрные продажи, "
     "и отыщи программу восстановления диска."},
    {"Some software is not what it claims to be. Its code lies in a repository behind a developer's "
     "page. Find that page.",
     "Cierto software no es lo que dice ser. Su código está en un repositorio detrás de la página de un "
     "desarrollador. Encuentra esa página.",
     "Un certain logiciel n'est pas ce qu'il prétend être. Son code est dans un dépôt derrière la page "
     "d'un développeur. Trouve cette page.",
     "Одна программа — не то, чем кажется. Её код лежит в репозитории за страницей разработчика. "
     "Найди эту страницу."},
    {"Someone moves money through RA Vode. Get me the bank account's transactions. Their website "
     "should have a download button.",
     "Alguien mueve dinero a través de RA Vode. Consígueme las transacciones de la cuenta. Su sitio "
     "debería tener un botón de descarga.",
     "Quelqu'un fait passer de l'argent par RA Vode. Trouve-moi les transactions du compte. Leur site "
     "devrait avoir un bouton de téléchargement.",
     "Кто-то гоняет деньги через RA Vode. Достань мне транзакции счёта. На их сайте должна быть "
     "кнопка загрузки."},
    {"You do not know me. I am sending you an RUV agent's record. Upload it to the RUV website "
     "unchanged, or the certificate is lost.",
     "No me conoces. Te envío el registro de un agente de RUV. Súbelo a la web de RUV sin cambios, "
     "o perderás el certificado.",
     "Tu ne me connais pas. Je t'envoie la fiche d'un agent du RUV. Envoie-la sur le site du RUV sans "
     "la modifier, sinon adieu le certificat.",
     "Ты меня не знаешь. Посылаю тебе досье агента RUV. Загрузи его на сайт RUV без изменений, "
     "иначе сертификата не видать."},
    {"The agency has a server. I am sending you a snippet: change its website line to the server's "
     "address and upload it with remote connect.",
     "La agencia tiene un servidor. Te envío un fragmento: cambia su línea del sitio web por la "
     "dirección del servidor y súbelo con la conexión remota.",
     "L'agence a un serveur. Je t'envoie un extrait : remplace sa ligne du site par l'adresse du "
     "serveur et envoie-le avec la connexion à distance.",
     "У агентства есть сервер. Посылаю фрагмент: замени в нём строку сайта на адрес сервера и "
     "загрузи его через удалённое подключение."},
    {"Their server holds everything they have on us. Take the file archive and send it to me. "
     "Once it is open you will not have long.",
     "Su servidor guarda todo lo que tienen sobre nosotros. Toma el archivo de ficheros y envíamelo. "
     "Cuando lo abras no tendrás mucho tiempo.",
     "Leur serveur garde tout ce qu'ils ont sur nous. Prends l'archive de fichiers et envoie-la-moi. "
     "Une fois ouverte, tu n'auras pas longtemps.",
     "На их сервере всё, что у них есть на нас. Забери архив файлов и отправь мне. "
     "Когда откроешь его, времени будет мало."},
    {"Last one. Put what we took on the file-hosting forum, where everyone can see what they did.",
     "El último. Sube lo que nos llevamos al foro de alojamiento de archivos, donde todos vean lo que "
     "hicieron.",
     "Le dernier. Mets ce qu'on a pris sur le forum d'hébergement de fichiers, que tout le monde voie ce "
     "qu'ils ont fait.",
     "Последнее. Выложи то, что мы взяли, на форум файлообменника, чтобы все увидели, что они сделали."},
}};

// The class names that may be created from the saved message list. Both list pages check against
// it before create_by_name, so a new message class must be added here as well, or it is logged and
// skipped.
constexpr std::array<std::string_view, 6> kMessageEntries = {
    "obj_chun_message", "obj_jp_message", "obj_anonymous_message",
    "obj_ch_message",   "obj_donny_message", "obj_nuhc_message",
};

// Message list page 1 slots.
constexpr std::array<double, 3> kMessageRows = {371, 448, 525};
constexpr double kMessageX = 794;

// Places an entry relative to the phone; message entries, by contrast, use fixed screen positions.
void create_entry(engine::Game& g, const obj_phone& p, int contact) {
    const ContactInfo& c = contact_info(contact);
    g.create_by_name(c.entry, p.x + c.dx, p.y + c.dy, 0);
}

void click(engine::Game& g) { g.audio().play(snd::phone_click, 3, false); }

engine::TextStyle label_style(double scale) {
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Left;
    s.valign = engine::VAlign::Middle;
    s.xscale = s.yscale = scale;
    return s;
}

}  // namespace

const ContactInfo& contact_info(int number) {
    // A number outside the table falls back to the shop's row, so the returned reference is valid
    // for any input.
    if (number < 0 || number > 10) number = 0;
    return kContacts[static_cast<size_t>(number)];
}

std::string_view offer_text(int contact, std::string_view lang) {
    // Contact 0 and numbers above 10 give an empty text; the check also keeps contact - 1 from
    // going below 0.
    if (contact < 1 || contact > 10) return {};
    return kOffers[static_cast<size_t>(contact - 1)].in(lang);
}

bool is_message_entry_class(std::string_view name) {
    for (auto m : kMessageEntries)
        if (m == name) return true;
    return false;
}

// ---------------------------------------------------------------- phone

void obj_phone::on_create() {
    sprite = &spr::spr_phone;
    image_speed = 0;
    image_index = 0;
    depth = kDepth;
    menu = 1;
    // This is a copy taken when the phone is raised. A list saved later reaches it through
    // kUserReadMessageList.
    messageList = read_message_list(game());
}

void obj_phone::on_step() {
    engine::Game& g = game();
    Globals& gl = global();
    if (menu == 1) {
        g.create<obj_contacts_tab>(x - 2, y - 95, 0);
        g.create<obj_messages_tab>(x - 1.5, y + 3, 0);
        g.create<obj_send_tab>(x - 4, y + 100, 0);
        // 1.5 means built: the block does not run again on the next step, yet the value is still
        // not 0, which would mean closed. The contacts, messages and send fields below follow the
        // same pattern.
        menu = 1.5;
    }
    if (contacts == 1) {
        create_entry(g, *this, 0);
        // Contact n is listed from a count of n: with one contact, page 1 shows the shop and
        // contact 1. Later contacts go on the arrow's pages.
        if (gl.contacts >= 1) create_entry(g, *this, 1);
        if (gl.contacts >= 2) create_entry(g, *this, 2);
        contacts = 1.5;
    }
    if (messages == 1) {
        // The count is a double, and converting a negative or huge one to size_t directly would be
        // undefined or give a useless number, so it is first brought into 0 to INT_MAX.
        const size_t shown = static_cast<size_t>(engine::clamped_whole_number(gl.messages, 0, INT_MAX, 0));
        for (size_t i = 0; i < kMessageRows.size(); ++i) {
            // The page ends at the shortest of the three rows, the received count and the list
            // itself. A count of 5 with a list of 2 creates two entries.
            if (i >= shown || i >= messageList.size()) break;
            const std::string& cls = messageList[i];
            // The list comes back from the save: only message entries may be made from it.
            if (!is_message_entry_class(cls)) {
                engine::log_error("phone: skipping unknown message entry '" + cls + "'");
                // The row of a skipped entry stays empty; the ones after it do not move up.
                continue;
            }
            g.create_by_name(cls, kMessageX, kMessageRows[i], 0);
        }
        if (gl.messages > 3) g.create_by_name("obj_arrow_down_messages", x, y, 0);
        messages = 1.5;
    }
    // While activate is not 1, send stays at 1 and nothing is built here; with activate at 0 the
    // send tab's on_destroy shows the empty panel instead.
    if (send == 1 && gl.activate == 1) {
        g.create_by_name("obj_send_screen", x, y, -1);
        g.create_by_name("obj_send_button", x, y, -1);
        g.create_by_name("obj_send_text", x, y, -1);
        send = 1.5;
    }
}

void obj_phone::on_right_release() {
    const auto& intro = global().intro;
    // An intro without a value does not block putting the phone down; one that is 0 or negative
    // does.
    if (intro && *intro <= 0) return;  // not while the first call's introduction plays
    messageList.clear();
    // The tab is the way to raise the phone again, so one must exist before the phone goes. The
    // check avoids a second tab.
    if (!game().exists<obj_phonetab>()) game().create<obj_phonetab>(obj_phonetab::kX, obj_phonetab::kY, 0);
    game().audio().play(snd::phone_grab, 3, false);
    destroy();
}

void obj_phone::on_user(int n) {
    engine::Game& g = game();
    if (n == kUserIncomingCall) {
        // The same event raises and clears the call: menu decides which. At 0 the two answer
        // buttons appear, told apart by image 0 and 1, and the phone switches to its second
        // picture. With the menu in use, buttons still present are removed and the picture goes
        // back; without buttons nothing happens.
        if (menu == 0) {
            g.create_by_name("obj_answer_phone", 743, 592, 0)->image_index = 0;
            g.create_by_name("obj_answer_phone", 843, 592, 0)->image_index = 1;
            image_index = 1;
        } else if (g.exists_named("obj_answer_phone")) {
            g.destroy_named("obj_answer_phone", true);
            image_index = 0;
        }
    } else if (n == kUserReadMessageList) {
        // Only the copy is replaced. A page 1 already on screen stays as it is until messages is
        // set to 1 again.
        messageList = read_message_list(g);
    }
}

// Empties the copy; it is filled again by a new phone's on_create or by kUserReadMessageList.
void obj_phone::on_room_end() { messageList.clear(); }

// ---------------------------------------------------------------- phone tab

void obj_phonetab::on_create() {
    sprite = &spr::spr_phonetab;
    image_speed = 0;
    image_xscale = image_yscale = kScale;
    depth = 0;
}

void obj_phonetab::on_left_release() {
    engine::Game& g = game();
    auto& intro = global().intro;
    // Each step moves on only from its exact value, so a click at another moment leaves the
    // tutorial alone. An empty intro equals no number and stays empty.
    if (intro == 1.5) {
        intro = 2;
    } else if (intro == 3.7) {
        // The tutorial's pointer moves onto the raised phone's contacts tab.
        remove_pointers(g);
        place_pointer(g, {800, 380, 1, 0, 0.7, 0.5, 0.9, -10});
    } else if (intro == 12.9) {
        intro = 12.91;
    }
    // The tab goes in either case, before the check for a phone. From here on only g and constants
    // are used, nothing of the tab itself.
    destroy();
    // A tab left over beside a raised phone only goes.
    if (g.exists<obj_phone>()) return;
    g.create<obj_phone>(obj_phone::kX, obj_phone::kY, obj_phone::kDepth);
    g.audio().play(snd::phone_grab, 3, false);
}

// ---------------------------------------------------------------- parts on the phone

bool PhonePart::should_leave(const obj_phone&) const { return false; }

// The one place where parts are cleared away: a click only changes the phone's numbers, and each
// part decides here whether it still belongs. A part also goes when the phone itself is gone, so
// putting the phone down needs no list of its parts. Classes that override on_step would have to
// keep this check.
void PhonePart::on_step() {
    const obj_phone* p = phone();
    if (!p || should_leave(*p)) destroy();
}

void PhoneTab::on_draw() {
    draw_self();
    engine::TextStyle s = label_style(1);
    s.top = s.bottom = image_index >= 1 ? engine::Color::hex(0xe8f6ff) : engine::Color::hex(0xa8c8e0);
    game().renderer().text(x - 20, y, label(), s);
}

void obj_contacts_tab::on_create() {
    sprite = &spr::spr_contacts_tab;
    image_speed = 0;
}

std::string_view obj_contacts_tab::label() const { return kContactsLabel.in(global().lang); }

void obj_contacts_tab::on_left_release() {
    auto& intro = global().intro;
    if (intro == 2.5) intro = 2.6;
    else if (intro == 3.7) intro = 3.8;
    if (obj_phone* p = phone()) {
        // Requests page 1 from the phone's step and closes the menu. Both are set together, so
        // that the menu does not give way to an empty phone.
        p->contacts = 1;
        p->menu = 0;
    }
    click(game());
}

void obj_messages_tab::on_create() {
    sprite = &spr::spr_messages_tab;
    image_speed = 0;
}

std::string_view obj_messages_tab::label() const { return kMessagesLabel.in(global().lang); }

void obj_messages_tab::on_left_release() {
    if (obj_phone* p = phone()) {
        p->messages = 1;
        p->menu = 0;
    }
    click(game());
}

// The tab works out at its end whether it was the one pressed: the phone still exists, and neither
// of the other two tabs has set its field. If there are no messages either, the empty panel takes
// the list's place. The fields hold 1 or 1.5 after a press, so testing for 0 works before and
// after the phone has built the screen.
void obj_messages_tab::on_destroy() {
    const obj_phone* p = phone();
    if (p && p->send == 0 && p->contacts == 0 && global().messages == 0)
        game().create<obj_no_new_messages>(p->x, p->y, 1);
}

void obj_send_tab::on_create() {
    sprite = &spr::spr_send_tab;
    image_speed = 0;
}

std::string_view obj_send_tab::label() const { return kSendLabel.in(global().lang); }

void obj_send_tab::on_left_release() {
    if (obj_phone* p = phone()) {
        p->menu = 0;
        p->send = 1;
    }
    click(game());
    auto& intro = global().intro;
    // Moves on only if the step before has already set 12.92; raising the phone sets 12.91, so the
    // send tab alone cannot skip a step.
    if (intro == 12.92) intro = 12.93;
}

// The counterpart of the messages tab's check: with messages and contacts both 0 the send tab was
// the one chosen, and with activate at 0 there is nothing to send. A missing phone means it was
// put down, and no panel appears.
void obj_send_tab::on_destroy() {
    const obj_phone* p = phone();
    if (p && p->messages == 0 && p->contacts == 0 && global().activate == 0)
        game().create<obj_no_new_requests>(p->x, p->y, 1);
}

// ---------------------------------------------------------------- contact list

void ContactEntry::on_create() {
    sprite = &spr::spr_contact_entry;
    image_speed = 0;
    image_index = 0;
    // Contact 1's entry brings page 1's down arrow along, as it is created exactly when page 1 is
    // built with at least one contact. The arrow is needed from the third contact, the first one
    // on page 2.
    if (contact() == 1 && global().contacts > 2)
        if (const obj_phone* p = phone()) game().create<obj_arrow_down>(p->x, p->y, 0);
}

int ContactEntry::page() const { return contact_info(contact()).page; }

// Page 1 is valid at both 1 and 1.5, so its entries wait for 0. The later pages have whole numbers
// only and leave as soon as contacts differs: page 2's entries go at 0, 1 or 3.
bool ContactEntry::should_leave(const obj_phone& p) const {
    if (page() == 1) return p.contacts == 0;
    return p.contacts != page();
}

void ContactEntry::on_left_release() {
    engine::Game& g = game();
    obj_phone* p = phone();
    if (!p) return;
    click(g);
    if (contact() == 0) {
        // The shop is a room of its own, so no panel opens and the phone's fields stay untouched;
        // the ambient sound is faded out before the change.
        g.audio().set_gain(snd::ambient_sound, 0, 1000);
        g.goto_room("Shop");
        return;
    }
    // Closes the list: the other entries leave on their next step, while this one is destroyed at
    // the end.
    p->contacts = 0;
    const ContactInfo& c = contact_info(contact());
    const double panel_dy = contact() <= 4 ? 0 : -5;
    g.create_by_name(c.panel, p->x, p->y + panel_dy, 1);
    // Contacts 1 to 6 get a call and an accept button, 6 with both 15 px higher than the rest.
    // From 7 on there is only the accept button, moved 30 px to the left.
    if (contact() <= 5) {
        g.create_by_name("obj_call_button", p->x, p->y - 5, 0);
        g.create_by_name("obj_accept_button", p->x, p->y - 5, 0);
    } else if (contact() == 6) {
        g.create_by_name("obj_call_button", p->x, p->y - 20, 0);
        g.create_by_name("obj_accept_button", p->x, p->y - 20, 0);
    } else {
        g.create_by_name("obj_accept_button", p->x - 30, p->y - 20, 0);
    }
    auto& intro = global().intro;
    // Opening the first contact is the step the tutorial expects at 3.9; opening another leaves
    // intro as it is.
    if (contact() == 1 && intro == 3.9) intro = 4;
    destroy();
}

void ContactEntry::on_draw() {
    draw_self();
    engine::Renderer& r = game().renderer();
    const int n = contact();
    r.circle(x - 80, y, 10, avatar_color(n), 1);
    engine::TextStyle s = label_style(0.85);
    s.top = s.bottom = image_index >= 1 ? engine::Color::hex(0xffffff) : engine::Color::hex(0xc8d8e8);
    std::string_view name = n == 0 ? kShopLabel.in(global().lang) : contact_info(n).name;
    r.text(x - 62, y, name, s);
}

void obj_arrow_down::on_create() {
    sprite = &spr::spr_phone_arrow_down;
    image_speed = 0;
}

void obj_arrow_down::on_left_release() {
    // The arrow lives on for 0.03 s after a click, and a second click in that time must not
    // restart the timer.
    if (pressed) return;
    obj_phone* p = phone();
    if (!p) return;
    pressed = 1;
    // The short spell at 0 is what clears page 1: its entries leave only at 0, so going straight
    // to 2 would keep them on screen under page 2.
    p->contacts = 0;
    click(game());
    set_timer(0, seconds(0.03));
}

void obj_arrow_down::on_timer(int n) {
    if (n != 0) return;
    if (obj_phone* p = phone()) {
        // Must come before the up arrow is created, since its on_create calls build_page, which
        // reads this value.
        p->contacts = 2;
        game().create<obj_arrow_up>(p->x, p->y, 0);
    }
    destroy();
}

void obj_arrow_up::on_create() {
    sprite = &spr::spr_phone_arrow_up;
    image_speed = 0;
    build_page();
}

// Creates the entries for the page that contacts now names, and keeps the further down arrow in
// line with it. Old entries are not removed here; they leave through should_leave. At 1 no branch
// applies, because the phone's own step builds page 1.
void obj_arrow_up::build_page() {
    obj_phone* p = phone();
    if (!p) return;
    engine::Game& g = game();
    const double have = global().contacts;
    if (p->contacts == 2) {
        // No count check is needed: the arrow that leads here exists only with more than two
        // contacts. In the same way contacts 6 and 9 below are covered by the conditions in
        // obj_arrow_down_ext.
        create_entry(g, *p, 3);
        if (have >= 4) create_entry(g, *p, 4);
        if (have >= 5) create_entry(g, *p, 5);
        // The exists check matters on the way back from page 3, where the arrow may still be
        // there. With seven contacts, page 2 shows 3, 4 and 5 plus this arrow, and page 3 shows 6
        // and 7 without it.
        if (have >= 6 && !g.exists<obj_arrow_down_ext>()) g.create<obj_arrow_down_ext>(p->x, p->y, 0);
    } else if (p->contacts == 3) {
        create_entry(g, *p, 6);
        if (have >= 7) create_entry(g, *p, 7);
        if (have >= 8) create_entry(g, *p, 8);
        if (have >= 9) {
            if (!g.exists<obj_arrow_down_ext>()) g.create<obj_arrow_down_ext>(p->x, p->y, 0);
        } else {
            // Page 2's arrow would lead nowhere from here: page 3's needs nine contacts.
            g.destroy_all<obj_arrow_down_ext>();
        }
    } else if (p->contacts == 4) {
        // Page 4 is the last one. Going back to 3 creates the arrow again, as the count is then at
        // least 9.
        g.destroy_all<obj_arrow_down_ext>();
        create_entry(g, *p, 9);
        if (have >= 10) create_entry(g, *p, 10);
    }
}

void obj_arrow_up::on_left_release() {
    obj_phone* p = phone();
    if (!p) return;
    click(game());
    // One step down serves every page: 3 to 2 is rebuilt by the next line, while 2 to 1 is picked
    // up by obj_phone::on_step, which turns it into 1.5.
    p->contacts -= 1;
    build_page();
}

void obj_arrow_down_ext::on_create() {
    sprite = &spr::spr_phone_arrow_down;
    image_speed = 0;
}

void obj_arrow_down_ext::on_left_release() {
    obj_phone* p = phone();
    if (!p) return;
    const double have = global().contacts;
    // The same limits as in build_page: page 3 begins with contact 6 and page 4 with contact 9.
    // With eight contacts a click on page 3 does nothing.
    const bool go = (p->contacts == 2 && have >= 6) || (p->contacts == 3 && have >= 9);
    if (!go) return;
    p->contacts += 1;
    click(game());
    // This arrow does not build pages itself; the up arrow does it for both directions and may
    // destroy this one while doing so, hence nothing follows the call.
    if (auto* up = game().find<obj_arrow_up>()) up->build_page();
}

// ---------------------------------------------------------------- panels

namespace {
constexpr double kBodyWrap = 196, kBodyHeight = 230;  // above the buttons
}  // namespace

void OfferPanel::on_create() {
    sprite = &spr::spr_offer_panel;
    image_speed = 0;
    const Globals& gl = global();
    const int n = contact();
    // The briefing replaces the offer only for the newest contact, with activate at 1 and call at
    // 0. It is read once, so a change while the panel is open shows when it is opened again.
    if (gl.activate == 1 && gl.call == 0 && gl.contacts == n) briefing = story::briefing_text(n, gl.lang);
    // The view points into the briefing member or the static offer table, so briefing must be
    // filled before it is taken.
    const std::string_view body = briefing.empty() ? offer_text(n, gl.lang) : std::string_view(briefing);
    const double h = game().renderer().text_height(fnt::fn_computer_screen, body, kBodyWrap);
    // A long text is drawn smaller, wrapped wider in the same room.
    body_scale = h > kBodyHeight ? std::max(0.7, std::sqrt(kBodyHeight / h)) : 1;
}

void OfferPanel::on_draw() {
    draw_self();
    engine::Renderer& r = game().renderer();
    // The picture's card starts 6 px below its top, so a panel raised 5 px leaves the status bar clear.
    const double left = x - 110, top = y - 174;
    const int n = contact();
    r.circle(left + 28, top + 28, 16, avatar_color(n), 1);
    engine::TextStyle initial = label_style(1);
    initial.font = &fnt::fn_shop;
    initial.halign = engine::HAlign::Center;
    initial.top = initial.bottom = engine::Color::hex(0x0e1828);
    // Takes one byte, which is a whole letter because the names in kContacts are plain ASCII. A
    // name starting with another script's letter would be cut inside its UTF-8 sequence.
    r.text(left + 28, top + 28, contact_info(n).name.substr(0, 1), initial);
    engine::TextStyle name = label_style(1);
    name.font = &fnt::fn_shop;
    r.text(left + 54, top + 28, contact_info(n).name, name);

    engine::TextStyle body;
    body.font = &fnt::fn_computer_screen;
    body.xscale = body.yscale = body_scale;
    // The wrap width counts before scaling: at 0.7 the text wraps at 280, which is drawn 196 px
    // wide again.
    body.wrap_width = kBodyWrap / body_scale;
    body.top = body.bottom = engine::Color::hex(0xd8e4f0);
    r.text(left + 12, top + 68, briefing.empty() ? offer_text(n, global().lang) : std::string_view(briefing), body);
}

void EmptyPanel::on_create() {
    sprite = &spr::spr_empty_panel;
    image_speed = 0;
}

void EmptyPanel::on_draw() {
    draw_self();
    engine::TextStyle s;
    s.font = &fnt::fn_clean;
    s.halign = engine::HAlign::Center;
    s.valign = engine::VAlign::Top;
    s.wrap_width = 190;
    s.top = s.bottom = engine::Color::hex(0x9ab4d0);
    game().renderer().text(x, y + 20, text(), s);  // below the picture
}

std::string_view obj_no_new_messages::text() const { return kNoMessages.in(global().lang); }
std::string_view obj_no_new_requests::text() const { return kNoRequests.in(global().lang); }

}  // namespace quenvik
