#include "lote/reparto.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace lote {

namespace {

// The blocks in flight, each in a slot of a ring that the reader fills in
// order, the converters take from and the writer empties in order.
class Ronda {
 public:
  Ronda(std::size_t hilos, const Etapas& etapas)
      : hilos_(hilos), etapas_(etapas), bloques_(2 * hilos + 2), estados_(bloques_.size()) {}

  void Recorrer() {
    std::thread lector([this] { Leer(); });
    try {
      Escribir();
    } catch (...) {
      Fallar();
    }
    lector.join();
    // The reader starts the converters, and has stopped starting them.
    for (std::thread& t : obreros_)
      t.join();
    if (fallo_) std::rethrow_exception(fallo_);
  }

 private:
  enum class Estado : std::uint8_t { Libre, Leido, Hecho };

  Bloque& Hueco(std::uint64_t n) { return bloques_[n % bloques_.size()]; }
  Estado& EstadoDe(std::uint64_t n) { return estados_[n % bloques_.size()]; }

  void Fallar() {
    std::lock_guard<std::mutex> l(m_);
    if (!fallo_) fallo_ = std::current_exception();
    parar_ = true;
    hayLibre_.notify_all();
    hayLeido_.notify_all();
    hayHecho_.notify_all();
  }

  void Leer() {
    try {
      for (std::uint64_t n = 0;; ++n) {
        {
          std::unique_lock<std::mutex> l(m_);
          hayLibre_.wait(l, [&] { return parar_ || EstadoDe(n) == Estado::Libre; });
          if (parar_) return;
        }
        // A free slot is the reader's alone.
        const bool hay = etapas_.leer(Hueco(n));
        bool arrancar = false;
        {
          std::lock_guard<std::mutex> l(m_);
          if (!hay) {
            finDeEntrada_ = true;
            leidos_ = n;
            hayLeido_.notify_all();
            hayHecho_.notify_all();
            return;
          }
          EstadoDe(n) = Estado::Leido;
          cola_.push_back(n);
          // Another converter when the blocks waiting outnumber the idle.
          arrancar = cola_.size() > ociosos_ && obreros_.size() < hilos_;
          hayLeido_.notify_one();
        }
        if (arrancar) obreros_.emplace_back([this, hilo = obreros_.size()] { Convertir(hilo); });
      }
    } catch (...) {
      Fallar();
    }
  }

  void Convertir(std::size_t hilo) {
    try {
      std::unique_lock<std::mutex> l(m_);
      while (true) {
        ++ociosos_;
        hayLeido_.wait(l, [&] { return parar_ || !cola_.empty() || finDeEntrada_; });
        --ociosos_;
        if (parar_ || cola_.empty()) return;
        const std::uint64_t n = cola_.front();
        cola_.pop_front();
        l.unlock();
        etapas_.convertir(hilo, Hueco(n));
        l.lock();
        EstadoDe(n) = Estado::Hecho;
        hayHecho_.notify_one();
      }
    } catch (...) {
      Fallar();
    }
  }

  void Escribir() {
    for (std::uint64_t n = 0;; ++n) {
      {
        std::unique_lock<std::mutex> l(m_);
        hayHecho_.wait(l, [&] {
          return parar_ || EstadoDe(n) == Estado::Hecho || (finDeEntrada_ && n == leidos_);
        });
        if (parar_ || EstadoDe(n) != Estado::Hecho) return;
      }
      etapas_.escribir(Hueco(n));
      std::lock_guard<std::mutex> l(m_);
      EstadoDe(n) = Estado::Libre;
      hayLibre_.notify_one();
    }
  }

  const std::size_t hilos_;
  const Etapas& etapas_;
  std::vector<Bloque> bloques_;
  std::vector<Estado> estados_;
  std::vector<std::thread> obreros_;  // the reader's until it has stopped

  std::mutex m_;
  // Only the reader waits for a free slot, only the writer for a block
  // converted.
  std::condition_variable hayLibre_, hayLeido_, hayHecho_;
  std::deque<std::uint64_t> cola_;  // read, waiting for a converter
  std::size_t ociosos_ = 0;         // converters waiting
  std::uint64_t leidos_ = 0;        // blocks read, once the input has ended
  bool finDeEntrada_ = false;
  bool parar_ = false;
  std::exception_ptr fallo_;
};

}  // namespace

void Repartir(std::size_t hilos, const Etapas& etapas) {
  if (hilos <= 1) {
    Bloque bloque;
    while (etapas.leer(bloque)) {
      etapas.convertir(0, bloque);
      etapas.escribir(bloque);
    }
    return;
  }
  Ronda(hilos, etapas).Recorrer();
}

}  // namespace lote
