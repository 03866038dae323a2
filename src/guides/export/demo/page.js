(function () {
  "use strict";
  var byId = function (id) { return document.getElementById(id); };
  var steps = JSON.parse(byId("steps").textContent);
  var link = JSON.parse(byId("link").textContent);
  var german = document.documentElement.getAttribute("lang") === "de";
  var texts = german
    ? { step: "Schritt ", steps: " Schritte", done: "Abgeschlossen", of: " von ", hotspot: "Markiertes Element auswählen und weiter" }
    : { step: "Step ", steps: " steps", done: "Complete", of: " of ", hotspot: "Activate highlighted control and continue" };
  var n = steps.length;
  var index = -1;
  var timer = 0;
  var welcome = byId("welcome"), walkthrough = byId("walkthrough"), finish = byId("finish");
  var navigation = byId("navigation"), next = byId("next"), progress = byId("progress"), status = byId("status");
  var scene = byId("scene"), screenshot = byId("screenshot"), hotspot = byId("hotspot");
  var reduced = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : { matches: false };

  function finite(value) { return typeof value === "number" && isFinite(value); }

  function place(spot) {
    if (!spot) {
      hotspot.hidden = true;
      return;
    }
    hotspot.hidden = false;
    var element = finite(spot.width) && finite(spot.height);
    hotspot.classList.toggle("element", element);
    hotspot.style.left = spot.x * 100 + "%";
    hotspot.style.top = spot.y * 100 + "%";
    hotspot.style.width = element ? spot.width * 100 + "%" : "48px";
    hotspot.style.height = element ? spot.height * 100 + "%" : "48px";
  }

  function clamp(value) { return Math.max(-2.4, Math.min(2.4, value)); }

  function pan(previous, current) {
    clearTimeout(timer);
    scene.style.transition = "none";
    var from = previous || current;
    var to = current || previous;
    if (!from || !to || reduced.matches) {
      scene.style.transform = "";
      return;
    }
    var horizontal = clamp((from.x - to.x) * 4);
    var vertical = clamp((from.y - to.y) * 4);
    scene.style.transform = "scale(1.07) translate(" + horizontal + "%," + vertical + "%)";
    void scene.offsetWidth;
    scene.style.transition = "";
    timer = setTimeout(function () { scene.style.transform = ""; }, 0);
  }

  function show(target, focus) {
    target = Math.max(-1, Math.min(n, target));
    var previous = index >= 0 && index < n ? steps[index].hotspot : null;
    index = target;
    welcome.hidden = index !== -1;
    walkthrough.hidden = !(index >= 0 && index < n);
    finish.hidden = index !== n;
    navigation.hidden = index === -1;
    next.hidden = index === n;
    progress.value = Math.min(n, Math.max(0, index + 1));
    if (index === -1) {
      status.textContent = n + texts.steps;
      if (focus) byId("start").focus();
      return;
    }
    if (index === n) {
      status.textContent = texts.done;
      if (focus) byId("finish-title").focus();
      return;
    }
    var step = steps[index];
    var label = texts.step + (index + 1);
    byId("section-title").textContent = step.section || label;
    byId("tooltip").textContent = step.text;
    screenshot.src = step.image;
    screenshot.alt = label + ": " + step.text;
    hotspot.setAttribute("aria-label", texts.hotspot);
    place(step.hotspot);
    status.textContent = label + texts.of + n;
    pan(previous, step.hotspot);
    if (focus) (step.hotspot ? hotspot : next).focus({ preventScroll: true });
  }

  if (link) {
    var anchor = byId("finish-link");
    anchor.href = link.href;
    anchor.textContent = link.label;
    anchor.hidden = false;
  }
  progress.max = Math.max(1, n);

  byId("start").addEventListener("click", function () { show(0, true); });
  byId("restart").addEventListener("click", function () { show(-1, true); });
  byId("back").addEventListener("click", function () { show(index - 1, true); });
  next.addEventListener("click", function () { show(index + 1, true); });
  hotspot.addEventListener("click", function () { show(index + 1, true); });
  document.addEventListener("keydown", function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.key === "ArrowLeft") {
      event.preventDefault();
      show(index - 1, true);
    } else if (event.key === "ArrowRight") {
      event.preventDefault();
      show(index + 1, true);
    }
  });

  show(-1, false);
})();
