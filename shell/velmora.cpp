#include "shell/velmora.h"

#include "platform/sound/sound_names.h"
#include "shell/aviso_login.h"
#include "shell/pantopc.h"
#include "table/table_screen.h"
#include "platform/loop/release_later.h"
#include "platform/widgets/button_tap.h"

namespace velmora::shell {

using platform::release_later;

velmora::velmora(AppPlatform host)
    : p_(std::move(host)),
      musica_(p_.sound, [this] { return pantallas.pantalla; }, [this] { return musica(); }),
      ciclo_(musica_,
             [this] {
               if (sonidos.soundaplauso != 0) p_.sound.stop(sonidos.soundaplauso);
               sonidos.soundaplauso = 0;
             }),
      notificaciones_(p_.notifications, [this] { return activa(); }, [this](const std::string& l) { traza(l); }),
      anuncios_(p_.start_up.advertising, p_.settings.ad_units, musica_,
                AdvertsHooks{[this] {
                                if (juego.partida) juego.partida->pasosiguientemano();
                              },
                              {}, [this](const std::string& l) { traza(l); }}),
      start_up_(p_.start_up, StartUpParts{ciclo_, anuncios_, notificaciones_}, p_.settings,
                start_up_hooks()),
      cuenta_([this] { return clientepuntos(); }, [this](const std::string& l) { traza(l); }),
      sesiones_(SignInParts{p_.loop, p_.library, p_.start_up.google, p_.start_up.apple, cuenta_,
                            [this] { return memoria(); }},
                identidad, vista_sesion()) {
  pantallas.raiz = std::make_shared<platform::DisplayObject>();
  pantallas.raiz->set_name("velmora");
  auto texto = std::make_shared<platform::TextField>();
  texto->set_name("texto");
  texto->set_position(10, 672);
  texto->set_box_width(480);
  texto->set_font_size(10);
  texto->set_color(platform::Color::rgb(0xffd0c0));
  texto->set_mouse_enabled(false);
  pantallas.texto = texto.get();
  pantallas.raiz->add_child(texto);
  if (p_.scores.http)
    clientepuntos_ = std::make_unique<accounts::ScoreClient>(
        *p_.scores.http, accounts::ScoreServerAddress{p_.settings.score_server_base, p_.settings.probe_page},
        p_.scores.id_token);
}

velmora::~velmora() {
  *alive_ = false;
  // The score screens cancel their requests through the client: they go first.
  pantallas.tablafinal.reset();
  pantallas.puntuaciones.reset();
  online.panel_record.reset();
  juego.partida.reset();
  // The online table holds the session's client: it goes before the session.
  online.registros_partida.clear();
  online.partida.reset();
  online.vestibulo.reset();
  online.sesion.reset();
  pantallas.pantinstr.reset();
  pantallas.pantallaopciones.reset();
  pantallas.pantallauno.reset();
  pantallas.raiz->remove_from_parent();
  // The notices on top of the app lie outside its display.
  for (const auto& aviso : pantallas.nointernet) aviso->remove_from_parent();
  for (auto* aviso : {&pantallas.nofacebook, &pantallas.aviso})
    if (*aviso) (*aviso)->remove_from_parent();
}

void velmora::arranca() { start_up_.start(); }

StartUpHooks velmora::start_up_hooks() {
  StartUpHooks h;
  h.show_tracking_explanation = [this] { muestraIos14pt(); };
  h.remove_tracking_explanation = [this] { quita_aviso(pantallas.ios14pt); };
  h.open_store = [this] {
    memoria_ = std::make_unique<accounts::LocalStatistics>(p_.open_store());
    // Wins the score server never acknowledged wait there for the next sign-in.
    if (clientepuntos_) clientepuntos_->keep_pending_wins_in(&memoria_->memoria());
  };
  // The seat boxes of a single-player game are built with its table, and
  // online play is not in this build: nothing to prepare ahead.
  h.prepare_seats = [] {};
  h.screenX = [this] { return p_.stage.screen_resolution_x(); };
  h.revokedHandler = [this] { sesiones_.apple().revokedHandler(); };
  h.signInHandler = [this](const platform::GoogleUser& user) { signInHandler(user); };
  h.signOutHandler = [this] { signOutHandler(); };
  h.errorHandlerGoogle = [this](const platform::ServiceError& e) { errorHandlerGoogle(e); };
  h.append_text = [this](const std::string& linea) { anadeTexto(linea); };
  h.cargapantallauno = [this] { cargapantallauno(); };
  h.trace = [this](const std::string& linea) { traza(linea); };
  return h;
}

namespace {

// A screen leaves the display at once, so a tap that follows in the same
// batch of input reaches the screen now shown; the object itself is dropped
// on the next turn of the loop, as the tap that closes it may be running in
// one of its own buttons.
template <class Screen>
void retira(platform::EventLoop& loop, std::unique_ptr<Screen>& screen) {
  if (!screen) return;
  screen->pantalla()->remove_from_parent();
  release_later(loop, std::move(screen));
}

}  // namespace

void velmora::quita_pantallas() {
  retira(p_.loop, pantallas.pantallauno);
  retira(p_.loop, pantallas.pantallaopciones);
  retira(p_.loop, pantallas.pantinstr);
  quita_aviso(pantallas.nofacebook);
  quita_aviso(pantallas.aviso);
  sesiones_.close_dialog();
}

void velmora::cargapantallauno() {
  // A menu built while the app is in the background (start-up finishing
  // there) stays silent; coming to the front starts the music.
  if (musica() && activa()) musica_.start();
  anuncios_.on_menu_built();
  quita_pantallas();
  Pantalla1Handlers h;
  h.cargaopciones = [this] { cargaopciones(); };
  h.cargaopcionesmulti = [this] { cargaopcionesmulti(); };
  h.inst = [this] { inst(); };
  h.cargapuntuaciones = [this] { cargapuntuaciones(); };
  h.logfacebook = [this] { logfacebook(); };
  h.logApple = [this] { logApple(); };
  h.logoutfacebook = [this] { logoutfacebook(); };
  h.salirborrargooglefn = [this] { salirborrargooglefn(); };
  h.salirapplefn = [this] { salirapplefn(); };
  h.salirborrarapplefn = [this] { salirborrarapplefn(); };
  pantallas.pantallauno = std::make_unique<pantalla1>(p_.loop, p_.library, std::move(h));
  pantallas.raiz->add_child_at(pantallas.pantallauno->pantalla(), 0);
  pantallas.pantalla = 1;
  pantallas.pantallauno->muestra_sesion(estado_sesion());
  const SignInState s = estado_sesion();
  if (!s.conectadoGoogle && s.apple_available) sesiones_.apple().consultaCredencial();
}

SignInState velmora::estado_sesion() const {
  return {identidad.conectadoGoogle, identidad.conectadoIos, !isAndroid() && p_.start_up.apple.is_supported()};
}

void velmora::cargaopciones() { abre_opciones([this] { comienza_fn(); }); }

void velmora::abre_opciones(std::function<void()> comienza) {
  if (anuncios_.exists()) anuncios_.show_interstitial();
  quita_pantallas();
  PantopcHooks h;
  h.comienza_fn = std::move(comienza);
  h.vuelvemenu_fn = [this] { vuelvemenu_fn(); };
  h.musica_cambiada = [this](bool on) {
    if (!on) return musica_.stop();
    if (pantallas.pantalla == 4) musica_.start();
  };
  pantallas.pantallaopciones = std::make_unique<pantopc>(p_.library, juego.opciones, memoria(), std::move(h));
  pantallas.raiz->add_child_at(pantallas.pantallaopciones->pantalla(), 0);
  pantallas.pantalla = 4;
}

void velmora::vuelvemenu_fn() { cargapantallauno(); }

// Notices go on top of the app, over a table too, one of a kind at a time.
void velmora::muestra_aviso(std::shared_ptr<platform::DisplayObject>& campo, std::string_view nombre,
                           bool toque_cierra, platform::DisplayObject* donde) {
  quita_aviso(campo);
  campo = p_.library.create(nombre);
  if (!campo) return;
  campo->set_name(std::string(nombre));
  if (toque_cierra) platform::set_button_tap(*campo, [this, &campo] { quita_aviso(campo); });
  (donde ? *donde : static_cast<platform::DisplayObject&>(p_.stage)).add_child(campo);
}

// The sign-in notice of online play is drawn at 70 %, about the middle of
// the stage; its veil still darkens all of it, so a tap anywhere closes it.
void velmora::muestra_nofacebook() {
  constexpr double kEscala = 0.7;
  muestra_aviso(pantallas.nofacebook, "nofacebook");
  auto& aviso = pantallas.nofacebook;
  if (!aviso) return;
  const double w = p_.stage.stage_width(), h = p_.stage.stage_height();
  aviso->set_scale(kEscala);
  aviso->set_position(w * (1 - kEscala) / 2, h * (1 - kEscala) / 2);
  if (auto* velo = aviso->find("velo")) {
    velo->set_scale(1 / kEscala);
    velo->set_position(-aviso->x() / kEscala, -aviso->y() / kEscala);
  }
}

void velmora::quita_aviso(std::shared_ptr<platform::DisplayObject>& campo) {
  if (!campo) return;
  campo->remove_from_parent();
  release_later(p_.loop, std::move(campo));
  campo.reset();
}

void velmora::muestraIos14pt() {
  // Within the module's display: start-up may run before the module is shown.
  muestra_aviso(pantallas.ios14pt, "ios14pt", false, pantallas.raiz.get());
  if (!pantallas.ios14pt) return start_up_.continuarios14();
  if (auto* b = pantallas.ios14pt->find("btcontinuar"))
    platform::set_button_tap(*b, [this] { start_up_.continuarios14(); });
}

void velmora::cargainstrucciones() {
  if (pantallas.pantinstr) return;
  pantallas.pantinstr = std::make_unique<tutorial::pantalla3>(
      p_.loop, p_.library, [this] { suena(platform::kSoundLanza, table::volumenlanza); },
      [this] { al_cerrar_instrucciones(); });
  pantallas.raiz->add_child(pantallas.pantinstr->pantalla());
}

void velmora::al_cerrar_instrucciones() { retira(p_.loop, pantallas.pantinstr); }

table::TableGame& velmora::comienza_partida(const GameStart& start) {
  quita_pantallas();
  paratimer();
  release_later(p_.loop, std::move(juego.partida));
  pantallas.pantalla = 2;
  if (anuncios_.exists()) anuncios_.request_interstitial();
  table::TableHooks h = ganchos_mesa();
  if (start.at_end) h.end_pressed = start.at_end;
  rellena_jugador();
  juego.partida = std::make_unique<table::TableGame>(p_.stage, p_.library, p_.random, juego.opciones, std::move(h));
  ++numpartida_;
  if (start.before_deal) start.before_deal(*juego.partida);
  juego.partida->comienza_fn();
  carga_foto_jugador();
  return *juego.partida;
}

// Seat 1 is the player: the signed-in name with the Google photo or the
// Apple figure; signed out, "JUG 1" and the anonymous figure.
void velmora::rellena_jugador() {
  const PlayerIdentity& id = identidad;
  const bool dentro = id.conectadoGoogle || id.conectadoIos;
  juego.opciones.nombre = dentro && !id.myname.empty() ? id.myname : "JUG 1";
  juego.opciones.foto = id.conectadoGoogle && !id.myphoto.empty() ? id.myphoto : id.conectadoIos ? "" : "yo";
}

// The photo arrives later; by then the game may be gone or another one started.
void velmora::carga_foto_jugador() {
  table::TableScreen* mesa = juego.partida->pantallados();
  if (!mesa || !p_.scores.fetch_picture) return;
  const std::string url = mesa->cuadroap(1).avatar().photo_address();
  if (url.empty()) return;
  p_.scores.fetch_picture(url, [this, alive = std::weak_ptr<bool>(alive_), partida = numpartida_](
                                platform::DisplayObject::Ptr foto) {
    const auto vivo = alive.lock();
    if (!vivo || !*vivo || partida != numpartida_ || !juego.partida || !juego.partida->pantallados()) return;
    juego.partida->pantallados()->cuadroap(1).avatar().muestrafoto(std::move(foto));
  });
}

table::TableHooks velmora::ganchos_mesa() {
  table::TableHooks h;
  h.play_sound = [this](std::string_view nombre, double volumen) { suena(nombre, volumen); };
  h.stop_music = [this] { musica_.stop(); };
  h.count_started = [this](const escoba::ajustes_partida& a) {
    if (memoria_) memoria_->count_started(escoba::texto(a.dificultad), escoba::texto(a.tipounjugador));
  };
  h.count_won = [this](const escoba::ajustes_partida& a) {
    if (memoria_) memoria_->count_won(escoba::texto(a.dificultad), escoba::texto(a.tipounjugador));
  };
  h.next_deal_shown = [this] { anuncios_.on_next_deal_shown(); };
  h.next_deal_pressed = [this] { anuncios_.amanosiguiente(); };
  h.exited = [this] { vuelve_de_mesa(); };
  h.end_pressed = [this] { cargatablafinal(); };
  // Sound turned on at a table starts no music; turned off, there is none to stop.
  h.sound_switched = [](bool) {};
  return h;
}

// The table calls this from its own handlers: it is dropped on the next turn.
void velmora::vuelve_de_mesa() {
  std::weak_ptr<bool> alive = alive_;
  p_.loop.post([this, alive] {
    if (!alive.lock()) return;
    paratimer();
    release_later(p_.loop, std::move(juego.partida));
    cargapantallauno();
  });
}

void velmora::paratimer() {
  if (juego.partida) juego.partida->paratimer();
  if (online.partida) online.partida->paratimer();
}

void velmora::suena(std::string_view nombre, double volumen) {
  if (musica()) p_.sound.play(nombre, volumen);
}

void velmora::logfacebook() {
  pidio_login_ = true;
  sesiones_.google().sign_in();
}

void velmora::logoutfacebook() { sesiones_.google().logoutfacebook(); }
void velmora::salirborrargooglefn() { sesiones_.salirborrargooglefn(*pantallas.raiz); }
void velmora::logApple() { sesiones_.apple().logApple(); }
void velmora::salirapplefn() { sesiones_.apple().salirapplefn(); }
void velmora::salirborrarapplefn() { sesiones_.salirborrarapplefn(*pantallas.raiz); }

// What the sign-in flows see of the app: the screen code, the menu's
// controls (changed in place), and the result screen's follow-up.
accounts::SignInHooks velmora::vista_sesion() {
  return {[this] { return pantallas.pantalla; },
          [this] {
            if (pantallas.pantallauno) pantallas.pantallauno->muestra_sesion(estado_sesion());
          },
          [this](accounts::AccountKind) {
            if (pantallas.tablafinal) pantallas.tablafinal->conectado(sesion_puntos());
            if (clientepuntos_) clientepuntos_->resend_pending_wins();  // wins kept from before, Apple's too
          },
          [this](const std::string& l) { traza(l); }};
}

void velmora::signInHandler(const platform::GoogleUser& user) {
  pidio_login_ = false;
  sesiones_.google().signInHandler(user);
  if (clientepuntos_) clientepuntos_->resend_pending_wins();
}

void velmora::signOutHandler() { sesiones_.google().signOutHandler(); }

// A sign-in the player asked for that fails is told, wherever it was asked
// (the menu or a result screen), with the reason when it is one the player
// can act on; a silent one is only traced.
void velmora::errorHandlerGoogle(const platform::ServiceError& error) {
  sesiones_.google().errorHandlerGoogle(error);
  if (!pidio_login_) return;
  pidio_login_ = false;
  muestra_aviso(pantallas.aviso, "avisologin");
  const auto motivo = motivo_aviso_login(error);
  if (pantallas.aviso && !motivo.empty()) {
    traza("avisologin: " + error.message);
    if (auto* cuerpo = pantallas.aviso->find_as<platform::TextField>("motivo")) cuerpo->set_text(std::string(motivo));
  }
}

void velmora::anadeTexto(const std::string& linea) {
  if (pantallas.texto) pantallas.texto->set_text(pantallas.texto->text() + linea);
}

void velmora::traza(const std::string& linea) const {
  if (p_.trace) p_.trace(linea);
}

}  // namespace velmora::shell
