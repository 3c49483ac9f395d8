#include "platform/qt/QtSound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSoundEffect>
#include <QUrl>

namespace zantrel {

QtSound::QtSound() {
  // The FFmpeg backend of this Qt crashes where there is no audio device.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
QtSound::~QtSound() = default;

void QtSound::Play(const std::string& wavFile) {
  if (!QCoreApplication::instance()) return;
  if (!effect_) effect_ = std::make_unique<QSoundEffect>();
  effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(wavFile)));
  effect_->play();
  // The file loads in the background; let it get that far without taking the operator's input.
  QElapsedTimer loading;
  loading.start();
  while (effect_->status() == QSoundEffect::Loading && loading.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void QtSound::Stop() {
  if (!effect_) return;
  effect_->stop();
  effect_->setSource(QUrl());
}

}  // namespace zantrel
