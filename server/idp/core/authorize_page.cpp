/*
 * Builds complete HTML pages by joining strings. Each public page function assembles a body and
 * hands it to page, which escapes the title but inserts the body as given. Text from outside must
 * therefore pass through html_escape, directly or by way of hidden, before it joins a body. The
 * sign-in form carries the authorization request in hidden inputs, which AuthorizeEndpoint::submit
 * reads and checks again.
 */
#include "server/idp/core/authorize_page.h"

#include "server/idp/core/avatars.h"
#include "web/markup_escape.h"

namespace velmora::idp {

namespace {

// Sent inside every page, so the browser fetches no stylesheet. The class names are used by the
// markup below: aviso for the development notice, fallo for a problem, avatares for the row of
// pictures, no for the cancel button.
constexpr const char* style = R"(<style>
body{font-family:system-ui,sans-serif;background:#f3f1ec;color:#222;margin:0}
main{max-width:26rem;margin:3rem auto;background:#fff;border-radius:12px;padding:2rem;box-shadow:0 2px 12px #0002}
h1{font-size:1.4rem;margin:0 0 .3rem}
.aviso{background:#fff4d6;border:1px solid #e8c766;border-radius:8px;padding:.6rem .8rem;font-size:.9rem}
.fallo{background:#fde2e1;border:1px solid #e0a0a0;border-radius:8px;padding:.6rem .8rem}
label{display:block;margin:1rem 0 .3rem;font-weight:600}
input[type=text],input[type=email]{width:100%;box-sizing:border-box;padding:.55rem;border:1px solid #bbb;border-radius:6px;font-size:1rem}
.avatares{display:flex;gap:.5rem;flex-wrap:wrap}
.avatares label{font-weight:400;margin:0;text-align:center;font-size:.8rem}
.avatares img{display:block;width:56px;height:56px}
button{margin-top:1.4rem;padding:.6rem 1.2rem;font-size:1rem;border-radius:6px;border:0;background:#2f6fbd;color:#fff}
button.no{background:#888}
code{background:#eee;padding:0 .2rem}
</style>)";

constexpr const char* warning =
    R"(<p class="aviso">Proveedor de identidad <strong>solo para desarrollo</strong>: no comprueba quién eres. )"
    R"(No lo uses para cuentas reales.</p>)";

std::string page(const std::string& title, const std::string& body) {
  return "<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width,initial-scale=1\"><title>" +
         html_escape(title) + "</title>" + style + "</head><body><main>" + body + "</main></body></html>";
}

// Only the value is escaped. The name goes in as it is, so it must be a plain literal, as in the
// calls below.
std::string hidden(const std::string& name, const std::string& value) {
  return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + html_escape(value) + "\">";
}

// Each radio button submits its index as text, which avatar_index turns back into a number. The
// one equal to chosen starts checked: 2 marks the third picture, and an index outside the list
// would mark none.
std::string avatar_choices(int chosen) {
  std::string html = "<label>Foto</label><div class=\"avatares\">";
  const auto& list = avatars();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string n = std::to_string(i);
    html += "<label><img src=\"/avatars/" + n + ".png\" alt=\"\"><input type=\"radio\" name=\"avatar\" value=\"" +
            n + "\"" + (static_cast<int>(i) == chosen ? " checked" : "") + "> " + html_escape(list[i].label) +
            "</label>";
  }
  return html + "</div>";
}

}  // namespace

// Wraps the appending helper so that escaped text can be used in the middle of a concatenation.
std::string html_escape(const std::string& text) {
  std::string out;
  web::append_markup_escaped(out, text);
  return out;
}

std::string sign_in_page(const std::string& action, identity::AccountKind kind, const AuthorizationRequest& request,
                         const FormState& form) {
  // Any kind other than apple is worded as Google and offered the avatars.
  const bool apple = kind == identity::AccountKind::apple;
  std::string body = std::string("<h1>Entrar en Velmora Escoba</h1><p>Cuenta de prueba de tipo ") +
                     (apple ? "Apple" : "Google") + ".</p>" + warning;
  // Empty on the first visit, so the box appears only when submit shows the form again.
  if (!form.problem.empty()) body += "<p class=\"fallo\">" + html_escape(form.problem) + "</p>";
  body += "<form method=\"post\" action=\"" + html_escape(action) + "\">";
  // The names must stay those that check_authorization looks up, or the posted form is refused.
  // The last two values are constants because a checked request can have no others.
  body += hidden("client_id", request.client_id) + hidden("redirect_uri", request.redirect_uri) +
          hidden("state", request.state) + hidden("nonce", request.nonce) + hidden("scope", request.scope) +
          hidden("code_challenge", request.code_challenge) + hidden("code_challenge_method", "S256") +
          hidden("response_type", "code");
  // maxlength and required act only in the browser; profile_from makes its own checks when the
  // form arrives.
  body += "<label for=\"name\">Nombre</label><input type=\"text\" id=\"name\" name=\"name\" maxlength=\"60\" "
          "required value=\"" + html_escape(form.name) + "\">";
  body += "<label for=\"email\">Correo electrónico</label><input type=\"email\" id=\"email\" name=\"email\" "
          "maxlength=\"254\" required value=\"" + html_escape(form.email) + "\">";
  // Matches profile_from, which reads the avatar field only for Google-kind accounts.
  if (!apple) body += avatar_choices(form.avatar);
  // Both buttons share the name decision, and the browser sends only the one pressed. Entrar comes
  // first, which makes it the default when Enter is pressed in a field. formnovalidate lets
  // Cancelar through while the required fields are still empty.
  body += "<button type=\"submit\" name=\"decision\" value=\"entrar\">Entrar</button> "
          "<button type=\"submit\" class=\"no\" name=\"decision\" value=\"cancelar\" formnovalidate>Cancelar</button>"
          "</form>";
  return page("Entrar", body);
}

// The problem is shown as plain text: any markup in it is escaped.
std::string error_page(const std::string& problem) {
  return page("No se puede entrar",
              "<h1>No se puede entrar</h1><p class=\"fallo\">" + html_escape(problem) + "</p>" + warning);
}

std::string front_page(const std::string& google_issuer, const std::string& apple_issuer) {
  // The conversion to std::string is needed because a literal and a char pointer cannot be joined
  // with +.
  return page("escoba-idp", "<h1>escoba-idp</h1>" + std::string(warning) +
                                "<p>Emisor de tipo Google: <code>" + html_escape(google_issuer) +
                                "</code></p><p>Emisor de tipo Apple: <code>" + html_escape(apple_issuer) +
                                "</code></p><p>Cada emisor publica su descripción en "
                                "<code>/.well-known/openid-configuration</code>.</p>");
}

}  // namespace velmora::idp
