/*
 * Holds the tutorial's wording in four languages and turns a note with placeholders into the
 * sentence a player reads. A language code is first reduced to one of the four, which picks a
 * table with the notes, the words for a right click or double tap and the words for the decryption
 * controls. fill_note then puts the device words and the result of decrypt_keys into a note, so
 * both have to be ready before it and come from the same table, or one sentence mixes two
 * languages. The tables are constants and the functions keep no state.
 */
#include "tutorial/tutorial_texts.hpp"

namespace quenvik {

namespace {

// The tables are filled by position: the words for a right click, for a double tap, for the keys
// on a desktop and for the circles on a touch screen, then the notes. A note has no key but its
// place, so one added, removed or moved here must change at the same place in the other three
// tables. Adjacent literals join into one string and only a comma ends a note; a lost comma merges
// two notes and moves every later one a place forward.
const TutorialTexts kEnglish{
    "right click",
    "double tap",
    "pressing",
    "tapping on the circles",
    {
        "Contacts are gained by completing job offers. The Shop contact sells products that will help you "
        "along the way.",
        "This is the shop. It sells items that help you with your jobs. Buy as many yellow viruses as you can "
        "now: they can be used to hack anything. The blue virus comes in handy in later offers.",
        "Some offers need software that is sold here. Buy the Vazedir Miner if you have enough money.",
        "Viruses can be upgraded with Dizozevu. Keep them up to date to stay ahead. Click Back to leave the "
        "shop.",
        "Your contacts are listed here. For now only Chun has a job for you; more will come as you complete "
        "jobs.",
        "%D the monitor to enter the computer and %d the phone to put it down. The check icon starts a new "
        "offer; the phone icon on the right takes you back to past offers.",
        "Most of your time is spent in the computer. Its tools are what you do your jobs with. Let's start "
        "with the file system.",
        "Files made here may be needed for offers, to upload them or to use them later. Close the document "
        "and save it.",
        "Save this file now. If the save option is hidden, move the document window.",
        "This is the file directory. Open the HardDisk directory. Files that are not kept in a directory are "
        "not saved.",
        "Drag the new file into the directory to save it. If the file is hidden, move the File Finder.",
        "The file is saved. %D a file to delete or open it. Next comes the VPN service \"DiviroDoraved\": %d "
        "its icon.",
        "Watch the VPN's time left. When it runs out before you press Change Location, the VPN is cut, and the "
        "RUV and other attackers have a few seconds to find you. Press Change Location now.",
        "That sound means your VPN is off. The National Cybernetic Defense (RUV) hunts hackers and can cut "
        "your VPN. Press the switch to turn it back on.",
        "With the VPN on, the RUV will hardly find you. Be too slow to switch it on and press Change Location, "
        "and the RUV and others will attack. Close the VPN window now.",
        "Next is the browser. Your contacts will ask you to hack websites. %D the Browser icon to open it.",
        "Websites are found with the text box, or a contact gives you the link. Chun gave you the Razudide "
        "link: click it.",
        "This is Razudide. Click around to find the page with the plans. Chun wants them hacked to get a free "
        "account.",
        "This is the plans page. An address with the hack mark h@ck belongs to a hackable site. %D the address "
        "at the top to copy it.",
        "The plans' address is copied. Now let's hack it: %d the Quenvik icon to open the hacking tool.",
        "Put the copied address into the TARGET WEBSITE box: %d the box to paste it.",
        "Get the IP address before every hack or decryption.",
        "This is the hack board. The blue circles are defences; your goal is the blue chip. Yellow viruses "
        "clear the defences: send two now.",
        "The path is clear. Only the red virus can reach the chip, but it is weak and cannot attack, so yellow "
        "and then blue viruses go first. For now you only have yellow ones.",
        "The package is hacked and must now be decrypted. Get the IP address and click the decrypt icon.",
        "Decrypt by %k exactly when each falling circle reaches the white part of the middle circle.",
        "This is the decrypted package. %D its icon to view it.",
        "Well done! This is the user name and password Chun wanted. Send the package to Chun. Some offers need "
        "an account's password hacked first to get a file.",
        "%D the desktop to leave the computer and go back to your desk.",
        "The send app sends the package a contact asked for. Sending it completes the job offer.",
        "The tutorial is complete. Check your contacts for new offers. You can read the tutorial again from "
        "the computer's menu.",
        "The hack failed, but the plans can still be taken. Try once more: %d the TARGET WEBSITE box to "
        "paste the address, get the IP address and click the hack icon. You have your yellow viruses again.",
        "The next step is in your phone's contacts: follow the pointer.",
        "The next step is on another page of the phone: %d the phone to put it down, then press its tab to "
        "raise it again.",
        "The next step is in the computer: %d the monitor to enter it.",
        "The next step is not in this window: close it and follow the pointer.",
    },
};

// The notes supply the preposition Spanish needs, so the device words must end without one: "haz
// click derecho" in "%D en el monitor" gives "Haz click derecho en el monitor". %D stands where a
// sentence begins, %d after a colon or inside a sentence; the note about the saved file uses both.
// "al %k" needs an infinitive, so the desktop words are "presionar" and the note reads: al
// presionar "A" "S" "D".
const TutorialTexts kSpanish{
    "haz click derecho",
    "toque dos veces",
    "presionar",
    "tocar  los circulos",
    {
        "Los contactos se consiguen completando ofertas de trabajo. El contacto de la Tienda vende productos "
        "que te ayudarán por el camino.",
        "Esta es la tienda. Vende objetos que te ayudan en los trabajos. Compra ahora todos los virus "
        "amarillos que puedas: sirven para hackear cualquier cosa. El virus azul te servirá en ofertas "
        "posteriores.",
        "Algunas ofertas necesitan software que se vende aquí. Compra el Vazedir Miner si tienes dinero "
        "suficiente.",
        "Los virus se pueden mejorar con Dizozevu. Mantenlos al día para ir por delante. Haz click en Back para "
        "salir de la tienda.",
        "Aquí aparecen tus contactos. Por ahora solo Chun te ofrece un trabajo; llegarán más a medida que "
        "completes trabajos.",
        "%D en el monitor para entrar en el ordenador y %d en el teléfono para dejarlo. El icono de "
        "confirmación inicia una nueva oferta; el icono del teléfono a la derecha vuelve a las ofertas "
        "pasadas.",
        "Pasarás la mayor parte del tiempo en el ordenador. Sus herramientas son las que usas en los trabajos. "
        "Empecemos por el sistema de archivos.",
        "Los archivos que crees aquí pueden hacer falta en las ofertas, para subirlos o usarlos más tarde. "
        "Cierra el documento y guárdalo.",
        "Guarda este archivo ahora. Si la opción de guardar está oculta, mueve la ventana del documento.",
        "Este es el directorio de archivos. Abre el directorio HardDisk. Los archivos que no están en un "
        "directorio no se guardan.",
        "Arrastra el nuevo archivo al directorio para guardarlo. Si el archivo está oculto, mueve el File "
        "Finder.",
        "El archivo está guardado. %D en un archivo para borrarlo o abrirlo. Ahora viene el servicio VPN "
        "\"DiviroDoraved\": %d en su icono.",
        "Vigila el tiempo que le queda a la VPN. Si se agota antes de que pulses Change Location, la VPN se "
        "corta y la RUV y otros atacantes tienen unos segundos para encontrarte. Pulsa Change Location ahora.",
        "Ese sonido significa que tu VPN está apagada. La Defensa Cibernética Nacional (RUV) caza hackers y "
        "puede cortar tu VPN. Pulsa el interruptor para volver a encenderla.",
        "Con la VPN encendida, a la RUV le costará encontrarte. Si tardas en encenderla y pulsar Change "
        "Location, la RUV y otros te atacarán. Cierra ahora la ventana de la VPN.",
        "Ahora el navegador. Tus contactos te pedirán hackear sitios web. %D en el icono Browser para "
        "abrirlo.",
        "Los sitios web se encuentran con el cuadro de texto, o un contacto te da el enlace. Chun te dio el "
        "enlace de Razudide: haz click en él.",
        "Esto es Razudide. Explora el sitio hasta encontrar la página de los planes. Chun quiere que los "
        "hackees para tener una cuenta gratis.",
        "Esta es la página de los planes. Una dirección con la marca h@ck pertenece a un sitio hackeable. %D "
        "en la dirección de arriba para copiarla.",
        "La dirección de los planes está copiada. Ahora vamos a hackearla: %d en el icono Quenvik para abrir "
        "la herramienta de hackeo.",
        "Pon la dirección copiada en el cuadro TARGET WEBSITE: %d en el cuadro para pegarla.",
        "Consigue la dirección IP antes de cada hackeo o descifrado.",
        "Este es el tablero de hackeo. Los círculos azules son defensas; tu objetivo es el chip azul. Los "
        "virus amarillos eliminan las defensas: envía dos ahora.",
        "El camino está libre. Solo el virus rojo llega al chip, pero es débil y no puede atacar, así que "
        "primero van los virus amarillos y luego los azules. Por ahora solo tienes amarillos.",
        "El paquete está hackeado y ahora hay que descifrarlo. Consigue la dirección IP y haz click en el "
        "icono de descifrar.",
        "Descifra al %k justo cuando cada círculo que cae llega a la parte blanca del círculo central.",
        "Este es el paquete descifrado. %D en su icono para verlo.",
        "¡Bien hecho! Este es el nombre de usuario y la contraseña que Chun quería. Envía el paquete a Chun. "
        "Algunas ofertas exigen hackear antes la contraseña de una cuenta para conseguir un archivo.",
        "%D en el escritorio para salir del ordenador y volver a tu mesa.",
        "La aplicación de envío manda el paquete que pidió un contacto. Al enviarlo completas la oferta de "
        "trabajo.",
        "El tutorial ha terminado. Revisa tus contactos para ver nuevas ofertas. Puedes volver a leer el "
        "tutorial desde el menú del ordenador.",
        "El hackeo ha fallado, pero los planes aún se pueden conseguir. Inténtalo otra vez: %d en el cuadro "
        "TARGET WEBSITE para pegar la dirección, consigue la dirección IP y haz click en el icono de hackeo. "
        "Vuelves a tener tus virus amarillos.",
        "El siguiente paso está en los contactos de tu teléfono: sigue el puntero.",
        "El siguiente paso está en otra página del teléfono: %d en el teléfono para dejarlo y pulsa su "
        "pestaña para volver a sacarlo.",
        "El siguiente paso está en el ordenador: %d en el monitor para entrar.",
        "El siguiente paso no está en esta ventana: ciérrala y sigue el puntero.",
    },
};

// Here the notes add "sur": "clic-droit" in "%D sur le moniteur" gives "Clic-droit sur le
// moniteur". The space before a colon, semicolon or exclamation mark is French typography and
// belongs to the text. capitalised knows no accented letters, so device words that began with one
// would stay small at the start of a sentence; the present two begin with c and t.
const TutorialTexts kFrench{
    "clic-droit",
    "tapez deux fois",
    "appuyez sur la touche",
    "tapotant sur les cercles",
    {
        "Les contacts s'obtiennent en terminant des offres de travail. Le contact de la Boutique vend des "
        "produits qui vous aideront en chemin.",
        "Voici la boutique. Elle vend des objets qui aident dans vos missions. Achetez maintenant autant de "
        "virus jaunes que possible : ils servent à tout pirater. Le virus bleu servira dans les offres "
        "suivantes.",
        "Certaines offres demandent un logiciel vendu ici. Achetez le Vazedir Miner si vous avez assez "
        "d'argent.",
        "Les virus s'améliorent avec des Dizozevu. Gardez-les à jour pour garder une longueur d'avance. "
        "Cliquez sur Back pour quitter la boutique.",
        "Vos contacts sont listés ici. Pour l'instant, seul Chun vous propose un travail ; d'autres viendront "
        "à mesure que vous terminez des missions.",
        "%D sur le moniteur pour entrer dans l'ordinateur et %d sur le téléphone pour le poser. L'icône de "
        "validation lance une nouvelle offre ; l'icône du téléphone à droite revient aux offres passées.",
        "Vous passerez la plupart du temps dans l'ordinateur. Ses outils servent à faire vos missions. "
        "Commençons par le système de fichiers.",
        "Les fichiers créés ici peuvent servir pour des offres, à envoyer ou à utiliser plus tard. Fermez le "
        "document et enregistrez-le.",
        "Enregistrez ce fichier maintenant. Si l'option d'enregistrement est cachée, déplacez la fenêtre du "
        "document.",
        "Voici le répertoire des fichiers. Ouvrez le répertoire HardDisk. Les fichiers rangés hors d'un "
        "répertoire ne sont pas enregistrés.",
        "Glissez le nouveau fichier dans le répertoire pour l'enregistrer. Si le fichier est caché, déplacez "
        "le File Finder.",
        "Le fichier est enregistré. %D sur un fichier pour le supprimer ou l'ouvrir. Voici maintenant le "
        "service VPN \"DiviroDoraved\" : %d sur son icône.",
        "Surveillez le temps restant du VPN. S'il s'écoule avant que vous appuyiez sur Change Location, le VPN "
        "est coupé, et la RUV et d'autres attaquants ont quelques secondes pour vous trouver. Appuyez sur "
        "Change Location maintenant.",
        "Ce son veut dire que votre VPN est coupé. La Défense Cybernétique Nationale (RUV) traque les hackers "
        "et peut couper votre VPN. Appuyez sur l'interrupteur pour le rallumer.",
        "Avec le VPN allumé, la RUV vous trouvera difficilement. Trop lent à le rallumer et à appuyer sur "
        "Change Location, et la RUV et d'autres attaqueront. Fermez maintenant la fenêtre du VPN.",
        "Voici le navigateur. Vos contacts vous demanderont de pirater des sites web. %D sur l'icône Browser "
        "pour l'ouvrir.",
        "Les sites se trouvent avec la zone de texte, ou un contact vous donne le lien. Chun vous a donné le "
        "lien de Razudide : cliquez dessus.",
        "Voici Razudide. Cliquez un peu partout pour trouver la page des forfaits. Chun veut qu'ils soient "
        "piratés pour obtenir un compte gratuit.",
        "Voici la page des forfaits. Une adresse qui porte la marque h@ck appartient à un site piratable. %D "
        "sur l'adresse en haut pour la copier.",
        "L'adresse des forfaits est copiée. Maintenant, piratons-la : %d sur l'icône Quenvik pour ouvrir "
        "l'outil de piratage.",
        "Mettez l'adresse copiée dans la case TARGET WEBSITE : %d sur la case pour la coller.",
        "Obtenez l'adresse IP avant chaque piratage ou déchiffrement.",
        "Voici le plateau de piratage. Les cercles bleus sont des défenses ; votre but est la puce bleue. Les "
        "virus jaunes détruisent les défenses : envoyez-en deux maintenant.",
        "La voie est libre. Seul le virus rouge atteint la puce, mais il est faible et ne peut pas attaquer : "
        "les virus jaunes puis bleus passent d'abord. Pour l'instant, vous n'avez que des jaunes.",
        "Le paquet est piraté et doit maintenant être déchiffré. Obtenez l'adresse IP et cliquez sur l'icône "
        "de déchiffrement.",
        "Déchiffrez : %k, au moment exact où chaque cercle qui tombe atteint la partie blanche du cercle "
        "central.",
        "Voici le paquet déchiffré. %D sur son icône pour le voir.",
        "Bien joué ! Voici le nom d'utilisateur et le mot de passe que voulait Chun. Envoyez le paquet à "
        "Chun. Certaines offres demandent d'abord de pirater le mot de passe d'un compte pour obtenir un "
        "fichier.",
        "%D sur le bureau pour quitter l'ordinateur et revenir à votre table.",
        "L'application d'envoi transmet le paquet qu'un contact a demandé. L'envoyer termine l'offre de "
        "travail.",
        "Le tutoriel est terminé. Consultez vos contacts pour de nouvelles offres. Vous pouvez relire le "
        "tutoriel depuis le menu de l'ordinateur.",
        "Le piratage a échoué, mais les forfaits peuvent encore être pris. Réessayez : %d sur la case "
        "TARGET WEBSITE pour coller l'adresse, obtenez l'adresse IP et cliquez sur l'icône de piratage. Vous avez "
        "de nouveau vos virus jaunes.",
        "L'étape suivante est dans les contacts de votre téléphone : suivez le pointeur.",
        "L'étape suivante est sur une autre page du téléphone : %d sur le téléphone pour le poser, puis "
        "appuyez sur son onglet pour le reprendre.",
        "L'étape suivante est dans l'ordinateur : %d sur le moniteur pour y entrer.",
        "L'étape suivante n'est pas dans cette fenêtre : fermez-la et suivez le pointeur.",
    },
};

// Both device phrases are nouns and the notes add "по": "двойное нажатие" gives "Двойное нажатие
// по монитору". They begin with Cyrillic letters, so %D depends on the two-byte branches of
// capitalised, which compare UTF-8 bytes; the literals must be stored in that encoding. Labels
// such as Change Location and TARGET WEBSITE keep one spelling in all four tables, so a label
// renamed on screen has to be changed in each.
const TutorialTexts kRussian{
    "правый клик",
    "двойное нажатие",
    "прессование",
    "нажимая на круги",
    {
        "Контакты появляются, когда вы выполняете предложения о работе. Контакт «Магазин» продаёт товары, "
        "которые помогут вам в пути.",
        "Это магазин. Здесь продаются вещи, которые помогают в заданиях. Купите сейчас столько жёлтых "
        "вирусов, сколько сможете: ими можно взломать что угодно. Синий вирус пригодится в следующих "
        "предложениях.",
        "Для некоторых предложений нужны программы, которые продаются здесь. Купите Vazedir Miner, если "
        "хватает денег.",
        "Вирусы можно улучшать за Dizozevu. Держите их в актуальном состоянии, чтобы быть на шаг впереди. "
        "Нажмите Back, чтобы выйти из магазина.",
        "Здесь список ваших контактов. Пока работу предлагает только Chun; новые появятся по мере выполнения "
        "заданий.",
        "%D по монитору, чтобы войти в компьютер, и %d по телефону, чтобы убрать его. Значок галочки начинает "
        "новое предложение, значок телефона справа возвращает к прошлым предложениям.",
        "Большую часть времени вы проводите в компьютере. Его инструменты нужны для заданий. Начнём с "
        "файловой системы.",
        "Созданные здесь файлы могут понадобиться в предложениях: чтобы загрузить их или использовать позже. "
        "Закройте документ и сохраните его.",
        "Сохраните этот файл сейчас. Если кнопку сохранения не видно, передвиньте окно документа.",
        "Это каталог файлов. Откройте каталог HardDisk. Файлы, которые лежат не в каталоге, не сохраняются.",
        "Перетащите новый файл в каталог, чтобы сохранить его. Если файл не видно, передвиньте File Finder.",
        "Файл сохранён. %D по файлу, чтобы удалить или открыть его. Дальше VPN-сервис \"DiviroDoraved\": %d "
        "по его значку.",
        "Следите за оставшимся временем VPN. Если оно закончится раньше, чем вы нажмёте Change Location, VPN "
        "отключится, и у RUV и других атакующих будет несколько секунд, чтобы найти вас. Нажмите Change "
        "Location сейчас.",
        "Этот звук значит, что ваш VPN выключен. Национальная Кибернетическая Оборона (RUV) охотится на "
        "хакеров и может отключить ваш VPN. Нажмите на переключатель, чтобы включить его снова.",
        "С включённым VPN RUV вряд ли вас найдёт. Не успеете включить его и нажать Change Location, и RUV и "
        "другие нападут. Теперь закройте окно VPN.",
        "Дальше браузер. Контакты будут просить вас взламывать сайты. %D по значку Browser, чтобы открыть "
        "его.",
        "Сайты находят через текстовое поле, или контакт даёт ссылку. Chun дала вам ссылку на Razudide: "
        "нажмите на неё.",
        "Это Razudide. Поищите на сайте страницу с тарифами. Chun хочет, чтобы их взломали ради бесплатного "
        "аккаунта.",
        "Это страница тарифов. Адрес с меткой h@ck принадлежит сайту, который можно взломать. %D по адресу "
        "вверху, чтобы скопировать его.",
        "Адрес тарифов скопирован. Теперь взломаем его: %d по значку Quenvik, чтобы открыть инструмент "
        "взлома.",
        "Вставьте скопированный адрес в поле TARGET WEBSITE: %d по полю, чтобы вставить его.",
        "Получайте IP-адрес перед каждым взломом или расшифровкой.",
        "Это поле взлома. Синие круги — защита, ваша цель — синий чип. Жёлтые вирусы уничтожают защиту: "
        "отправьте два сейчас.",
        "Путь свободен. До чипа доходит только красный вирус, но он слабый и не может атаковать, поэтому "
        "сначала идут жёлтые, а потом синие вирусы. Пока у вас есть только жёлтые.",
        "Пакет взломан, теперь его нужно расшифровать. Получите IP-адрес и нажмите значок расшифровки.",
        "Расшифровка: %k точно в тот момент, когда каждый падающий круг касается белой части среднего круга.",
        "Это расшифрованный пакет. %D по его значку, чтобы открыть его.",
        "Отлично! Это имя пользователя и пароль, которые хотела Chun. Отправьте пакет Chun. В некоторых "
        "предложениях сначала нужно взломать пароль аккаунта, чтобы получить файл.",
        "%D по рабочему столу, чтобы выйти из компьютера и вернуться к столу.",
        "Приложение отправки посылает пакет, который просил контакт. Отправка завершает предложение о работе.",
        "Обучение завершено. Проверьте контакты: там ждут новые предложения. Обучение можно перечитать в меню "
        "компьютера.",
        "Взлом не удался, но тарифы ещё можно получить. Попробуйте ещё раз: %d по полю TARGET WEBSITE, "
        "чтобы вставить адрес, получите IP-адрес и нажмите значок взлома. Жёлтые вирусы у вас снова есть.",
        "Следующий шаг в контактах вашего телефона: следуйте за указателем.",
        "Следующий шаг на другой странице телефона: %d по телефону, чтобы убрать его, затем нажмите на его "
        "вкладку, чтобы достать снова.",
        "Следующий шаг в компьютере: %d по монитору, чтобы войти.",
        "Следующий шаг не в этом окне: закройте его и следуйте за указателем.",
    },
};

// The first letter in upper case: ASCII, and the Cyrillic letters the Russian words begin with.
std::string capitalised(std::string_view s) {
    // Works on a copy and touches at most its first two bytes. A capital takes as many bytes as
    // its small letter, one for ASCII and two for Cyrillic, so the letter is changed in place and
    // the rest of the text does not move.
    std::string out(s);
    if (out.empty()) return out;
    // Plain char may be signed; the byte 0xD0 would then read as a negative number and match none
    // of the comparisons below. As unsigned it is 208, as they expect.
    auto c0 = static_cast<unsigned char>(out[0]);
    if (c0 >= 'a' && c0 <= 'z') {
        // The distance from 'a' carries over to 'A': "right click" starts with 'r', 17 after 'a',
        // and gets 'R', 17 after 'A'.
        out[0] = static_cast<char>(c0 - 'a' + 'A');
    } else if (out.size() > 1) {
        // A Cyrillic letter takes two bytes in UTF-8, so a lone byte cannot hold one and is left
        // as it is. Text that starts with a capital, or with a letter outside the two ranges
        // below, such as ё (0xD1 0x91), also comes back unchanged.
        auto c1 = static_cast<unsigned char>(out[1]);
        // These small letters and their capitals share the lead byte 0xD0, so only the second byte
        // moves. "правый клик" starts with 0xD0 0xBF, and 0xBF - 0x20 = 0x9F makes it П; "двойное
        // нажатие" starts with 0xD0 0xB4 and gets 0xD0 0x94, Д.
        if (c0 == 0xD0 && c1 >= 0xB0 && c1 <= 0xBF) {  // а-п
            out[1] = static_cast<char>(c1 - 0x20);
        } else if (c0 == 0xD1 && c1 >= 0x80 && c1 <= 0x8F) {  // р-я
            // From р on, the small letters lie under lead byte 0xD1 while their capitals are still
            // under 0xD0. Both bytes change, and the second goes up instead of down: р, 0xD1 0x80,
            // becomes Р, 0xD0 0xA0, and я, 0xD1 0x8F, becomes Я, 0xD0 0xAF. Changing one byte
            // alone would give a different letter.
            out[0] = static_cast<char>(0xD0);
            out[1] = static_cast<char>(c1 + 0x20);
        }
    }
    return out;
}

}  // namespace

// The match is exact: "ES", "es-MX" and an empty code all give "en". For es, fr and ru the result
// is the caller's own view, valid only as long as the characters passed in, while "en" is a
// literal that lasts for the whole program. A caller that keeps the code should copy it into a
// string.
std::string_view tutorial_language(std::string_view lang) {
    // A new language needs its code here as well as a case in tutorial_texts. With the case alone,
    // its code would already have become "en" before the tables are compared.
    if (lang == "es" || lang == "fr" || lang == "ru") return lang;
    return "en";
}

// Every code yields a table: "de" is reduced to "en" and ends at the last return. The reference
// points to a constant that lives as long as the program, so a caller may hold on to it without
// copying the texts.
const TutorialTexts& tutorial_texts(std::string_view lang) {
    const std::string_view l = tutorial_language(lang);
    if (l == "es") return kSpanish;
    if (l == "fr") return kFrench;
    if (l == "ru") return kRussian;
    return kEnglish;
}

// Makes the words for %k. On a desktop the table gives only the verb and the key names are added
// here, the same in every language, so English reads: pressing "A" "S" "D". On touch the table's
// phrase is already complete, "tapping on the circles", and no key is named.
std::string decrypt_keys(const TutorialTexts& t, bool touch) {
    if (touch) return std::string(t.keys_touch);
    // The leading space parts the verb from the first key, so the desktop words in the tables must
    // end without one. The key names are written only here; if the keys change, this literal has
    // to follow.
    return std::string(t.keys_desktop) + " \"A\" \"S\" \"D\"";
}

// Walks the note once and writes to a new string, so the template can be filled again with other
// words. Inserted words are not searched for placeholders. With "right click", the start of the
// note on the monitor and the phone becomes "Right click the monitor to enter the computer and
// right click the phone". Going by bytes cannot mistake part of a Cyrillic or accented letter for
// a placeholder: in UTF-8 each byte of such a letter is 0x80 or above, and % is 0x25.
std::string fill_note(std::string_view note, std::string_view device, std::string_view keys) {
    std::string out;
    // Room for a note that holds both %D and %d: with "right click", 11 bytes long, that is the
    // note plus 22. It is only a hint; when the words for %k need more, the string grows and the
    // result is the same.
    out.reserve(note.size() + 2 * device.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        // The length is checked before the next byte is read, so a % that ends the note is copied
        // as text and nothing is read past the view.
        if (note[i] == '%' && i + 1 < note.size()) {
            const char k = note[i + 1];
            // With any other letter the % is plain text: "50% off" needs no escape. In return, a
            // note has no way of its own to show the characters %d to the player.
            if (k == 'D' || k == 'd' || k == 'k') {
                // The tables hold the device words once, in small letters, and the capital for the
                // start of a sentence is made here. The words for %k have no capital form, so that
                // placeholder belongs inside a sentence.
                if (k == 'D') out += capitalised(device);
                else if (k == 'd') out += device;
                else out += keys;
                // Moves from the % to its letter, and the loop's own step then moves past the
                // letter. Without it the letter would be printed too: "Right clickD the monitor".
                ++i;
                continue;
            }
        }
        // After a % that starts no placeholder only the % is copied, and the next character is
        // judged afresh: "%%d" gives a % followed by the device words.
        out += note[i];
    }
    return out;
}

}  // namespace quenvik
