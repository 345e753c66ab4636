/*
 * Answers the request for the sign-in page and the form it posts, which ends in a redirect with a
 * code or a cancellation. The page carries the authorization request in hidden fields, so nothing
 * is remembered between show and submit, and submit runs check_authorization again on what comes
 * back. Only then are the decision and the person's details read. The settings, codes and subjects
 * are held by reference and must outlive the endpoint.
 */
#include "server/idp/core/authorize_endpoint.h"

#include <spdlog/spdlog.h>

#include "server/idp/core/answers.h"
#include "server/idp/core/authorize_page.h"
#include "server/idp/core/avatars.h"

namespace velmora::idp {

namespace {

std::string query_of(const HttpRequest& request) {
  const auto target = request.target;
  const auto mark = target.find('?');
  return mark == std::string::npos ? "" : target.substr(mark + 1);
}

// Compares against the text of each index instead of parsing a number, so "01", "-1", "99" and an
// empty text all fall back to 0 with no conversion error to handle.
int avatar_index(const std::string& text) {
  for (std::size_t i = 0; i < avatars().size(); ++i)
    if (text == std::to_string(i)) return static_cast<int>(i);
  return 0;
}

// Checks the rough shape only: something on both sides of the first '@', at most 254 bytes, no
// blanks, quotes or angle brackets. "a@b" passes, "@b" and "a@" do not.
bool plausible_email(const std::string& email) {
  const auto at = email.find('@');
  return email.size() <= 254 && at != std::string::npos && at > 0 && at + 1 < email.size() &&
         email.find_first_of(" \t\r\n<>\"") == std::string::npos;
}

}  // namespace

AuthorizeEndpoint::AuthorizeEndpoint(const IdpSettings& settings, AuthorizationCodes& codes, Subjects& subjects,
                                     SecondsClock clock)
    : settings_(settings), codes_(codes), subjects_(subjects), clock_(std::move(clock)) {}

HttpResponse AuthorizeEndpoint::show(const Issuer& issuer, const HttpRequest& request) {
  auto parameters = parse_parameters(query_of(request));
  if (!parameters) return html_answer(400, error_page("La petición está mal formada."));
  auto checked = check_authorization(*parameters, settings_.audience);
  if (!checked.request) return html_answer(400, error_page(checked.problem));
  return html_answer(200, sign_in_page(issuer.prefix + "/authorize", issuer.kind, *checked.request, FormState{}));
}

std::optional<Profile> AuthorizeEndpoint::profile_from(const Issuer& issuer, const Parameters& form,
                                                       std::string& problem) {
  Profile profile;
  profile.kind = issuer.kind;
  profile.name = parameter(form, "name");
  profile.email = parameter(form, "email");
  if (profile.name.empty() || profile.name.size() > 60) {
    problem = "Escribe un nombre (hasta 60 letras).";
    return std::nullopt;
  }
  if (!plausible_email(profile.email)) {
    problem = "Escribe un correo electrónico válido.";
    return std::nullopt;
  }
  // An Apple-kind profile gets no picture here, and make_id_token leaves out the claim when it is
  // empty.
  if (issuer.kind == identity::AccountKind::google)
    profile.picture = settings_.base + "/avatars/" + std::to_string(avatar_index(parameter(form, "avatar"))) + ".png";
  std::string error;
  // Asked for last, so a form refused for its name or e-mail never reaches the subject store. The
  // store's own reason goes to the log and the page shows a general one.
  auto subject = subjects_.subject_for(issuer.kind, profile.email, error);
  if (!subject) {
    spdlog::error("{}", error);
    problem = "El proveedor no pudo guardar la cuenta; inténtalo de nuevo.";
    return std::nullopt;
  }
  profile.subject = *subject;
  return profile;
}

HttpResponse AuthorizeEndpoint::submit(const Issuer& issuer, const HttpRequest& request) {
  auto form = parse_parameters(request.body);
  if (!form) return html_answer(400, error_page("El formulario está mal formado."));
  auto checked = check_authorization(*form, settings_.audience);
  if (!checked.request) return html_answer(400, error_page(checked.problem));
  const auto& authorization = *checked.request;
  // Tested before the other fields, so cancelling works with an empty form. The state goes back as
  // well, letting the app match the answer to its request.
  if (parameter(*form, "decision") == "cancelar")
    return redirect_answer(redirect_with(authorization.redirect_uri,
                                                  {{"error", "access_denied"}, {"state", authorization.state}}));
  std::string problem;
  auto profile = profile_from(issuer, *form, problem);
  if (!profile) {
    // Puts the typed values back in the form, so the person only has to correct what failed.
    FormState again{parameter(*form, "name"), parameter(*form, "email"), avatar_index(parameter(*form, "avatar")), problem};
    return html_answer(400, sign_in_page(issuer.prefix + "/authorize", issuer.kind, authorization, again));
  }
  // issue overwrites the final 0 with the real expiry. The grant carries the whole request, so its
  // nonce and code_challenge are at hand when the code is redeemed.
  const std::string code = codes_.issue(CodeGrant{authorization, *profile, issuer.url, 0}, clock_());
  spdlog::info("{} sign-in of subject {}", identity::to_string(issuer.kind), profile->subject);
  return redirect_answer(redirect_with(authorization.redirect_uri,
                                                {{"code", code}, {"state", authorization.state}}));
}

}  // namespace velmora::idp
