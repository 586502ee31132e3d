// What the program asks of the page: links and sound. Linked into the program (--js-library).
mergeInto(LibraryManager.library, {
  $AJSound: {
    context: null, unlocked: false, buffers: {}, voices: {}, music: null, musicUrls: {},
    // Before the first touch the browser keeps sound off: what the child must hear then is kept
    // and played once it may (speech of more than a second that began at most this long ago).
    kReplaySeconds: 10,
    ensure: function() {
      if (AJSound.context) return;
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (Ctx) AJSound.context = new Ctx();
    },
    // With ?sound-probe the page's reader sees what sound was asked for and what was started.
    started: null,
    probe: function() {
      return {
        state: AJSound.context ? AJSound.context.state : 'none',
        asked: Object.keys(AJSound.voices).map(function(v) { return AJSound.voices[v].path; }),
        started: AJSound.started.slice(),
        music: AJSound.music ? (AJSound.music.paused ? 'paused' : 'playing') : 'none',
      };
    },
    // Listening from the page's start: the first touch may come before any sound is asked for.
    listen: function() {
      if (new URLSearchParams(location.search).has('sound-probe')) {
        AJSound.started = [];
        window.ajSoundProbe = AJSound.probe;
      }
      var unlock = function() {
        if (AJSound.unlocked) return;
        AJSound.ensure();
        if (!AJSound.context) return;
        AJSound.context.resume().then(function() {
          if (AJSound.unlocked) return;
          AJSound.unlocked = true;
          var now = performance.now() / 1000;
          for (var v in AJSound.voices) {
            var s = AJSound.voices[v];
            var playing = s.loop || now - s.startedAt < s.length;
            var missedSpeech = s.length > 1 && now - s.startedAt < s.length + AJSound.kReplaySeconds;
            if (playing || missedSpeech) AJSound.start(v);
          }
          if (AJSound.music && !document.hidden) AJSound.music.play().catch(function() {});
        });
      };
      ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
        window.addEventListener(type, unlock, true);
      });
      document.addEventListener('visibilitychange', function() {
        if (!AJSound.unlocked) return;
        if (document.hidden) {
          AJSound.context.suspend();
          if (AJSound.music) AJSound.music.pause();
        } else {
          AJSound.context.resume();
          if (AJSound.music) AJSound.music.play().catch(function() {});
        }
      });
    },
    // A sound whose file the page has not brought in yet (the rest of the files come after the
    // splash's first frame) stays silent, said once, rather than stopping the game.
    fileIn: function(path) {
      if (FS.analyzePath(path).exists) return true;
      if (!AJSound.absent[path]) console.warn('audio: ' + path + ' is not in yet; it stays silent');
      AJSound.absent[path] = true;
      return false;
    },
    absent: {},
    buffer: function(path, then) {
      var b = AJSound.buffers[path];
      if (b instanceof AudioBuffer) return then(b);
      if (b) return b.push(then);
      if (!AJSound.fileIn(path)) return;
      AJSound.buffers[path] = [then];
      var bytes = FS.readFile(path);
      AJSound.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
        function(decoded) {
          var waiting = AJSound.buffers[path];
          AJSound.buffers[path] = decoded;
          waiting.forEach(function(f) { f(decoded); });
        },
        function() { console.warn('audio: ' + path + ' cannot be decoded; it stays silent'); });
    },
    start: function(voice) {
      var s = AJSound.voices[voice];
      if (!s) return;
      AJSound.buffer(s.path, function(decoded) {
        if (AJSound.voices[voice] !== s || document.hidden && !s.loop) return;
        if (s.node) s.node.stop();
        var source = AJSound.context.createBufferSource();
        source.buffer = decoded;
        source.loop = s.loop;
        source.connect(s.gain);
        source.start();
        s.node = source;
        if (AJSound.started) AJSound.started.push(s.path);
      });
    },
    stop: function(voice) {
      var s = AJSound.voices[voice];
      if (s && s.node) s.node.stop();
      delete AJSound.voices[voice];
    },
  },

  $AJSound__postset: 'AJSound.listen();',
  aj_audio_play__deps: ['$AJSound'],
  aj_audio_play: function(voice, file, loop, music, volume, length) {
    AJSound.ensure();
    if (!AJSound.context) return;
    var path = UTF8ToString(file);
    if (music) {
      // Music streams through a media element rather than being decoded whole.
      if (AJSound.music) AJSound.music.pause();
      var url = AJSound.musicUrls[path];
      if (!url && !AJSound.fileIn(path)) return;
      if (!url) url = AJSound.musicUrls[path] = URL.createObjectURL(new Blob([FS.readFile(path)]));
      var element = new Audio(url);
      element.loop = true;
      element.volume = volume;
      element.ajVoice = voice;
      AJSound.music = element;
      if (AJSound.unlocked && !document.hidden) element.play().catch(function() {});
      return;
    }
    AJSound.stop(voice);
    var gain = AJSound.context.createGain();
    gain.gain.value = volume;
    gain.connect(AJSound.context.destination);
    AJSound.voices[voice] = {path: path, loop: !!loop, length: length, startedAt: performance.now() / 1000, gain: gain, node: null};
    if (AJSound.unlocked) AJSound.start(voice);
  },

  aj_audio_stop__deps: ['$AJSound'],
  aj_audio_stop: function(voice) {
    if (AJSound.music && AJSound.music.ajVoice === voice) {
      AJSound.music.pause();
      AJSound.music = null;
    }
    AJSound.stop(voice);
  },

  aj_audio_volume__deps: ['$AJSound'],
  aj_audio_volume: function(voice, volume) {
    if (AJSound.music && AJSound.music.ajVoice === voice) AJSound.music.volume = volume;
    var s = AJSound.voices[voice];
    if (s) s.gain.gain.value = volume;
  },

  aj_open_link: function(address) {
    try {
      window.open(UTF8ToString(address), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
