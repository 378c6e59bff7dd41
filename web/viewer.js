// The full-screen viewer of the modern pages. The pages work without it: every thumbnail and
// preview is a plain link. With script, following one of those links opens the viewer
// instead; the viewer's code, style and the list of photos (photos.js) are fetched only
// then, as classic scripts, so a page opened from the disk (file://) works as well.
(function () {
  "use strict";
  var SLIDE_MS = 5000;
  var loading = null;

  function load(tag, attributes) {
    return new Promise(function (resolve, reject) {
      var element = document.createElement(tag);
      for (var name in attributes) element.setAttribute(name, attributes[name]);
      element.onload = resolve;
      element.onerror = reject;
      document.head.appendChild(element);
    });
  }

  function loadViewer() {
    if (!loading)
      loading = Promise.all([
        load("link", {rel: "stylesheet", href: "photoswipe.css"}),
        load("script", {src: "photoswipe.js"}),
        load("script", {src: "photos.js"})
      ]);
    return loading;
  }

  // A photo of unknown size (kept proportions, own size) is measured once it has loaded.
  function measure(pswp, index) {
    var item = pswp.options.dataSource[index];
    if (!item || item.measured) return;
    item.measured = true;
    var image = new Image();
    image.onload = function () {
      item.width = image.naturalWidth;
      item.height = image.naturalHeight;
      pswp.refreshSlideContent(index);
    };
    image.src = item.src;
  }

  var ICON = "<svg aria-hidden=\"true\" class=\"pswp__icn\" viewBox=\"0 0 32 32\" width=\"32\" height=\"32\">";
  var PLAY = ICON + "<path d=\"M11 8v16l13-8z\"/></svg>";
  var PAUSE = ICON + "<path d=\"M10 8h4v16h-4zM18 8h4v16h-4z\"/></svg>";

  // PhotoSwipe has no slideshow of its own: a button in its bar moves on every few seconds
  // until it is pressed again or the viewer closes.
  function addSlideshow(pswp) {
    var timer = null;
    function show(button, playing, label) {
      button.innerHTML = playing ? PAUSE : PLAY;
      button.setAttribute("aria-pressed", playing ? "true" : "false");
      button.setAttribute("aria-label", label);
      button.title = label;
    }
    function stop(button) {
      clearInterval(timer);
      timer = null;
      show(button, false, "Play slideshow");
    }
    pswp.ui.registerElement({
      name: "slideshow",
      order: 8,
      isButton: true,
      html: PLAY,
      onInit: function (button) {
        stop(button);
        pswp.on("close", function () { stop(button); });
      },
      onClick: function (event, button) {
        if (timer) return stop(button);
        timer = setInterval(function () { pswp.next(); }, SLIDE_MS);
        show(button, true, "Pause slideshow");
      }
    });
  }

  function open(index, opener) {
    loadViewer().then(function () {
      var photos = window.albrivoPhotos;
      var pswp = new window.PhotoSwipe({
        dataSource: photos.map(function (photo) {
          return {src: photo[0], width: photo[1] || window.innerWidth,
                  height: photo[2] || window.innerHeight, alt: photo[3]};
        }),
        index: index,
        loop: false,
        bgOpacity: 0.92,
        returnFocus: true
      });
      pswp.on("uiRegister", function () { addSlideshow(pswp); });
      pswp.on("change", function () { if (!photos[pswp.currIndex][1]) measure(pswp, pswp.currIndex); });
      pswp.on("contentActivate", function (event) {
        if (!photos[event.content.index][1]) measure(pswp, event.content.index);
      });
      pswp.on("destroy", function () { if (opener) opener.focus(); });
      pswp.init();
      if (!photos[index][1]) measure(pswp, index);
    }, function () {
      if (opener) location.href = opener.href;
    });
  }

  document.addEventListener("click", function (event) {
    if (event.button || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    var link = event.target.closest && event.target.closest("a[data-photo], .grid a:not(.clip)");
    if (!link) return;
    event.preventDefault();
    var index = link.hasAttribute("data-photo") ? Number(link.getAttribute("data-photo"))
      : Array.prototype.indexOf.call(document.querySelectorAll(".grid a:not(.clip)"), link);
    open(index, link);
  });
})();
