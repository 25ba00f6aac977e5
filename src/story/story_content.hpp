#pragma once
// The story's fictional values, each kept once: every screen that shows, expects or compares
// one of them reads it from here.
#include <array>
#include <string>
#include <string_view>

namespace quenvik::story {

// ---- addresses and documents ----
// The mail account of job 2: the briefing gives it, the webmail's login expects it.
inline constexpr std::string_view kTargetEmail = "kelsey.barrow@dorudaz.com";
// The agency's server: named by the job-8 briefing, shown by the server page, typed in remote
// connect, and what the edited snippet must say.
inline constexpr std::string_view kServerAddress = "www.ruv.gov/server/";
// A typed address matches the expected one also without its closing slash: a missing slash is
// not a wrong answer.
constexpr bool same_address(std::string_view typed, std::string_view expected) {
    if (typed == expected) return true;
    return !expected.empty() && expected.back() == '/' && typed == expected.substr(0, expected.size() - 1);
}

// The browser's own home page (shown, never typed).
inline constexpr std::string_view kBrowserHomeAddress = "https//:www.navilo.com/";
// What the home page's field expects for each job (typed without a scheme).
inline constexpr std::string_view kRazudideAddress = "www.razudide.com";
inline constexpr std::string_view kDorudazAddress = "www.dorudaz.com";
inline constexpr std::string_view kBlackmailAddress = "www.blackmail.com";
inline constexpr std::string_view kQdBankAddress = "www.qdbank.com";
// Addresses the Razudide pages show; the plan page's is job 1's hack target.
inline constexpr std::string_view kRazudideHomeAddress = "https//:razudide.com/";
inline constexpr std::string_view kRazudideSignupAddress = "https://www.razudide.com/signin/";
inline constexpr std::string_view kRazudidePlanAddress = "https://www.razudide/com/chooseplan/40512/h@ck";
// The other jobs' hack targets: each page shows its address in the address bar and the hacking
// tool pastes the same text.
inline constexpr std::string_view kDorudazRecoveryHackAddress = "https//:dorudaz.com/recover/email/h@ck/4417_kbr/";
inline constexpr std::string_view kDorudazDownloadHackAddress = "https//:www.dorudaz.com/download?/file=true/h@ck/";
inline constexpr std::string_view kVadidLoginHackAddress = "https://www.vadid/password=false/@hack/";
inline constexpr std::string_view kBlackmailHomeHackAddress = "https//:www.blackmail.com/home/@hack";
inline constexpr std::string_view kDiradaProjectHackAddress = "https://www.dirada.net/project_core/denied/@hack";
inline constexpr std::string_view kRaVodeHackAddress = "https://www.qdbank.com/user=true/pass_03/h@ck";
inline constexpr std::string_view kRuvServerHackAddress = "https://www.ruv.gov/server/h@ck";
inline constexpr std::string_view kRuvServerDeniedHackAddress = "https://www.ruv.gov/server/request_?==DENIED/o_p23/h@ck";
// Job 2's recovery address: the recovery form expects it.
inline constexpr std::string_view kRecoveryEmail = "k.barrow.backup@dorudaz.com";
// The riddle's answer, the riddle page's field expects it.
inline constexpr std::string_view kRiddleAnswer = "5840796254";

// Offer 7 gives it; the new agency page accepts only exactly this text.
extern const std::string_view kAgentRecord;
// The private-key document the new agency page gives; remote connect's certificate box
// accepts only exactly this text.
extern const std::string_view kServerCertificate;
// Offer 8 gives it; its line 24 reads "WEBSITE website = null;".
extern const std::string_view kServerSnippet;
inline constexpr std::string_view kSnippetWebsiteLine = "WEBSITE website = null;";
// The snippet as remote connect expects it back: line 24 names the server address.
std::string expected_server_snippet();
// True when a snippet names the server, with or without the address's closing slash.
bool is_server_snippet(std::string_view snippet);

// ---- addresses the packages announce ----
// The Dirada project page that package 5.5 opens up; the site shows the same address.
inline constexpr std::string_view kDiradaProjectAddress = "https://www.dirada.net/project_core/access=true";
// The file host of job 9's archive and the archive's address, as package 9.5 and the page show it.
inline constexpr std::string_view kFileHostHost = "www.stashbox.io";
inline constexpr std::string_view kArchiveAddress = "https://www.stashbox.io/download==true/ruv_acrhives";
// The archive page's address once it can be copied: job 9's last hack target.
inline constexpr std::string_view kArchiveHackAddress = "https://www.stashbox.io/download==true/ruv_acrhives/h@ck";

// The computer account the console's "/getInfo" prints and the bank cracker expects.
inline constexpr std::string_view kComputerUserName = "H8QB3481";
inline constexpr std::string_view kComputerPassword = "-WQLM38-";
inline constexpr std::string_view kComputerId = "418KTX-VE";

// ---- network values the console checks ----
// The job-3 router: the Vadid site shows it in its address, the browser reaches it by it, and
// the console connects to it and reads its user name; job 3's briefing gives it.
// Four groups: three digits, three digits, two capitals and two digits, two capitals and a digit.
inline constexpr std::string_view kRouterAddress = "193.417.VD04.RT7";
// What "/ipConnect" accepts on every job but the router's.
inline constexpr std::string_view kPlaceholderNetwork = "non_exsistent";
// The hidden word "/getUser" pays for outside the router's job.
inline constexpr std::string_view kMoneyWord = "CashboX";
// The job-5 repository: Dirada shows this followed by the saved "url" suffix, and "/jitClone"
// expects the same text.
inline constexpr std::string_view kCloneAddressPrefix = "https:dirada.net/z.o.d.u/";

// ---- texts chosen by language ("en", "es", "fr", "ru"; anything else reads as English) ----
// The briefing pop-up of a job offer, or empty for offers that show none (1, 10).
std::string briefing_text(int contact, std::string_view lang);
// The console's opening line: where the command list is, in Nick's words from job 3.
std::string_view console_help_hint(std::string_view lang);
// The body of a phone message by its entity class (obj_chun_message, ...), or empty.
std::string_view message_text(std::string_view entity_class, std::string_view lang);
// The sender's name shown on a message entry.
std::string_view message_sender(std::string_view entity_class);

// ---- hint files written by offers 4 and 5 ----
inline constexpr std::string_view kHelpFile = "help.txt";
inline constexpr std::string_view kHelpText =
    "tap on the right side of the website, the way in is hidden where nobody looks. - Chun";
inline constexpr std::string_view kNotAGameFile = "notagame.txt";
inline constexpr std::string_view kNotAGameText =
    "what if none of this is real, and every step we take is only a simulation? it won't matter in the end.";

}  // namespace quenvik::story
