#!/usr/bin/env python3
"""Remakes the spoken prompts of the first-run screens and the quick start (assets/onboarding/<tag>.wav)
with the speech synthesiser espeak-ng. The results are committed, so building the app needs nothing of this."""
import audioop
import io
import pathlib
import subprocess
import wave

PROMPTS = {
    "intro": "Welcome to Quillmere! First, tell us who you are.",
    "select_age": "How old are you?",
    "continue": "All set. Tap Play now to begin.",
    "select_story": "What would you like to read first? Pick a kind of story.",
    "loading_story": "Great choice. Your story is on its way.",
}
RATE = 11025

out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "onboarding"
out.mkdir(parents=True, exist_ok=True)
for tag, text in PROMPTS.items():
    spoken = subprocess.run(["espeak-ng", "-v", "en-gb", "-s", "150", "--stdout", text],
                            check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(spoken)) as source:
        frames = source.readframes(source.getnframes())
        width, channels, rate = source.getsampwidth(), source.getnchannels(), source.getframerate()
    if channels == 2:
        frames = audioop.tomono(frames, width, 0.5, 0.5)
    frames, _ = audioop.ratecv(frames, width, 1, rate, RATE, None)
    with wave.open(str(out / f"{tag}.wav"), "wb") as target:
        target.setnchannels(1)
        target.setsampwidth(width)
        target.setframerate(RATE)
        target.writeframes(frames)
    print(f"{tag}.wav", len(frames) // width / RATE, "s")
