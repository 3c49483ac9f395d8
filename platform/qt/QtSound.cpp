#include "platform/qt/QtSound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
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
  // Without an output device the sound stack has nothing to do; keeping it out of such a
  // machine (a test server, a headless cell) keeps its threads out of the console too.
  if (!effect_) {
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    effect_ = std::make_unique<QSoundEffect>();
  }
  effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(wavFile)));
  // play() waits for the file to load by itself. Waiting here with the operator's input held
  // back lost the next click under X (a scan's sound, then Measure did nothing).
  effect_->play();
}

void QtSound::Stop() {
  if (!effect_) return;
  effect_->stop();
  effect_->setSource(QUrl());
}

}  // namespace zantrel
