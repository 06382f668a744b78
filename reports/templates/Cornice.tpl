{{%AUTOESCAPE context="HTML"}}
{{!-- The frame of every page: the header above the marker, the footer below it. --}}
<table width="100%" cellspacing="0" cellpadding="0" style="border-bottom: 1px solid #7a8799">
<tr>
{{#LOGO}}<td width="{{LARGHEZZA}}" valign="middle"><img src="img:logo" width="{{LARGHEZZA}}" height="{{ALTEZZA}}"></td>{{/LOGO}}
<td valign="middle">
<span style="font-size: 12pt; font-weight: bold; color: #1f3a5f">{{DITTA}}</span>
{{#RECAPITI}}<br><span style="font-size: 7.5pt; color: #444444">{{INDIRIZZO}}</span>
<br><span style="font-size: 7.5pt; color: #444444">{{#PIVA}}P. IVA {{VALORE}}{{/PIVA}}{{#CF}} - C.F. {{VALORE}}{{/CF}}{{#CONTATTI}} - {{VALORE}}{{/CONTATTI}}</span>{{/RECAPITI}}
</td>
<td width="12"></td>
<td align="right" valign="bottom">
{{#TITOLO_TESTATA}}<span style="font-size: 13pt; font-weight: bold">{{TITOLO}}</span>{{/TITOLO_TESTATA}}
{{#PARAMETRO}}<br><span style="font-size: 8pt">{{ETICHETTA}}: {{VALORE}}</span>{{/PARAMETRO}}
</td>
</tr>
</table>
<!--PIEDE-->
<table width="100%" cellspacing="0" cellpadding="0" style="border-top: 1px solid #7a8799; font-size: 7pt; color: #444444">
<tr>
<td>{{DITTA}} - {{TITOLO}}</td>
<td align="center">Stampato il {{DATA}}</td>
<td align="right">Pagina {{PAGINA}} di {{PAGINE}}</td>
</tr>
</table>
